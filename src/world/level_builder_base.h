#pragma once
#include <optional>
#include <vector>

#include "core/core_behaviour.h"
#include "engine/math/seeded_random.h"
#include "engine/object/transform.h"
#include "world/section.h"

namespace sky {

class CoreController;

// Builds the sections of a level under the run's dynamic container.
class LevelBuilderBase : public CoreBehaviour {
 public:
  Ref<Transform> dynamicCont;                   // set by the core controller before generation
  std::vector<Ref<Section>> debugForcedLevel;   // when not empty, played instead of drawn sections
  std::vector<Ref<Section>> currentLevelPrefabs;  // the level being played, in order
  // Sections of the previous level that the next generation avoids; none when not asked for.
  std::optional<std::vector<Ref<Section>>> previousSectionsToRemove;

  const std::vector<Ref<Section>>& CurrentLevelPrefabs() const { return currentLevelPrefabs; }

  virtual Section* CurrentSection() = 0;
  // Moves on to the next section; false when the level has none left.
  virtual bool NextSection() = 0;
  virtual void _GenerateLevel(CoreController& core, SeededRandom& random) = 0;
  // Remembers the level just played when the game asks new levels to avoid its sections.
  virtual void PrepareNewLevel();

  void GenerateLevel(CoreController& core, Transform* container, SeededRandom& random);

 protected:
  const std::vector<Ref<Section>>* PreviousSections() const {
    return previousSectionsToRemove ? &*previousSectionsToRemove : nullptr;
  }
};

}  // namespace sky
