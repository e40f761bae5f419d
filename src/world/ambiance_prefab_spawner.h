#pragma once
#include <string>

#include "engine/events/event.h"
#include "engine/reflect/reflect.h"
#include "toolkit/pools/prefab_spawner.h"

namespace sky {

// A decoration slot: holds the current ambiance's decoration of `prefabId`, swapped when the
// ambiance changes to one with another decoration of that id (an ambiance without one keeps the
// decoration in place).
class AmbiancePrefabSpawner : public PrefabSpawner {
 public:
  std::string prefabId;  // authored

  void Awake() override;
  void OnDestroy() override;
  void Apply();

  static void Reflect(TypeBuilder<AmbiancePrefabSpawner>& t) {
    t.template Base<PrefabSpawner>();
    t.Field("prefabId", &AmbiancePrefabSpawner::prefabId);
  }

 private:
  EventToken token_ = 0;
};

}  // namespace sky
