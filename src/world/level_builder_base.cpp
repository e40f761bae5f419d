/*
 * Hands each played level on as the list to avoid, and wraps the subclass's generation so that the
 * container is set before it and a debug level serves one generation only.
 */
#include "world/level_builder_base.h"

#include "core/core_def.h"

namespace sky {

void LevelBuilderBase::PrepareNewLevel() {
  const CoreDef* def = GetCoreDef();
  const ProgressionDef* progression = def ? def->GetProgression() : nullptr;
  if (progression && progression->removePreviousSectionsForNextGame)
    previousSectionsToRemove = currentLevelPrefabs;
  else
    previousSectionsToRemove.reset();
}

void LevelBuilderBase::GenerateLevel(CoreController& core, Transform* container, SeededRandom& random) {
  dynamicCont = Ref<Transform>(container);
  _GenerateLevel(core, random);
  debugForcedLevel.clear();
}

}  // namespace sky
