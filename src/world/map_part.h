#pragma once
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/reflect/reflect.h"
#include "toolkit/pools/pooled_object_listener.h"
#include "world/ground_pos.h"

namespace sky {

// Root of a ground tile template; remembers the cell the live tile stands on.
class MapPart : public Component, public PooledObjectListener {
 public:
  static constexpr int kMaxProps = 8;  // props one tile may carry

  GroundPos pos;                   // run-time
  Ref<GameObject> currentProp;     // run-time: the prop standing on this tile, if any
  std::vector<Ref<GameObject>> moreProps;  // run-time: the tile's other props, when it has several

  // Room for the most props a tile may carry, among its children too, made once per instance.
  void OnPoolCreate() override {
    moreProps.reserve(size_t(kMaxProps - 1));
    transform().ReserveChildren(transform().childCount() + kMaxProps);
  }
  void OnReset() override {}
  void OnRelease() override {}

  static void Reflect(TypeBuilder<MapPart>&) {}
};

}  // namespace sky
