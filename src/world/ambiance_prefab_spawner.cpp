/*
 * Spawns the decoration that the ambiance in use lists for prefabId, and swaps it when the
 * ambiance changes.
 */
#include "world/ambiance_prefab_spawner.h"

#include "engine/math/random.h"
#include "world/ambiance_controller.h"

namespace sky {

void AmbiancePrefabSpawner::Awake() {
  // Not the base spawner's own spawn at creation: the ambiance decides what goes here.
  AmbianceController* controller = AmbianceController::Instance();
  if (!controller) return;
  token_ = controller->OnAmbianceChange.Add(this, [this] { Apply(); });
  Apply();
}

void AmbiancePrefabSpawner::OnDestroy() {
  if (AmbianceController* controller = AmbianceController::Instance()) controller->OnAmbianceChange.Remove(token_);
}

void AmbiancePrefabSpawner::Apply() {
  AmbianceController* controller = AmbianceController::Instance();
  const AmbianceDef* use = controller ? controller->CurrentAmbianceToUse() : nullptr;
  if (!use) return;
  const SpecialPrefabDef* sd = use->GetSpecialPrefab(prefabId);
  if (!sd) return;
  // An instance of the same prefab is kept along with its position, so repeated change events do
  // not move it.
  if (instance && prefab.get() == sd->prefab.get()) return;
  Clean();
  prefab = sd->prefab;
  // One random factor serves all three axes, which keeps the point on the segment: 0.5 between (0,
  // 0, 0) and (4, 0, 2) gives (2, 0, 1).
  const float t = Random::Value();
  Spawn();
  if (Transform* spawned = instance.get())
    spawned->SetLocalPosition(sd->offsetMin + t * (sd->offsetMax - sd->offsetMin));
}

}  // namespace sky
