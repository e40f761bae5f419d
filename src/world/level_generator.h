#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/seeded_random.h"
#include "engine/object/ref.h"
#include "world/section.h"

namespace sky {

struct CoreDef;
struct LevelDef;

// Turns the game definition and a level index into the ordered list of section templates.
// Every draw comes from the caller's generator, so a seed fixes the level.
class LevelGenerator {
 public:
  // Initial section, then `forceLevel` (or the drawn middle sections when it is empty or
  // missing), then the final section.
  static std::vector<Ref<Section>> GenerateLevel(const CoreDef& def, int64_t levelIdx, SeededRandom& random,
                                                 const std::vector<Ref<Section>>* forceLevel,
                                                 const std::vector<Ref<Section>>* previousSections);
  // The middle sections: the level's forced ones, or one drawn section per remaining slot.
  static std::vector<Ref<Section>> GetLevelSectionList(const CoreDef& def, int64_t levelIdx, SeededRandom& random,
                                                       const std::vector<Ref<Section>>* sectionsToAvoid);
  // One section of a drawn difficulty, taken out of `currentSectionsPool`; empty only when the
  // game has no sections at all.
  static Ref<Section> DrawSection(const LevelDef& level, const CoreDef& coreDef, int index, int64_t levelIdx,
                                  std::vector<Ref<Section>>& currentSectionsPool, SeededRandom& random);
};

}  // namespace sky
