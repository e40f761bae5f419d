#pragma once
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/reflect/reflect.h"
#include "world/ground_pos.h"

namespace sky {

// Root of a ground tile template; remembers the cell the live tile stands on.
class MapPart : public Component {
 public:
  GroundPos pos;                   // run-time
  Ref<GameObject> currentProp;     // run-time: the prop standing on this tile, if any
  std::vector<Ref<GameObject>> moreProps;  // run-time: the tile's other props, when it has several

  static void Reflect(TypeBuilder<MapPart>&) {}
};

}  // namespace sky
