/*
 * Builds the ordered list of section prefabs for a level without creating any instance.
 * GenerateLevel frames the middle part with the initial and final sections, GetLevelSectionList
 * fills that part slot by slot, and DrawSection picks a difficulty and then a section of it. The
 * slots share one pool that shrinks with each pick, which keeps sections from repeating until a
 * difficulty runs out.
 */
#include "world/level_generator.h"

#include <algorithm>
#include <string>

#include "core/core_def.h"
#include "engine/log/log.h"
#include "toolkit/random/random_extensions.h"
#include "toolkit/random/random_pool_utils.h"

namespace sky {
namespace {

bool Contains(const std::vector<Ref<Section>>& list, const Ref<Section>& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

void AppendWithDifficulty(const std::vector<Ref<Section>>& from, int diff, std::vector<Ref<Section>>& out) {
  for (const Ref<Section>& s : from)
    if (s && s->difficulty == diff) out.push_back(s);
}

}  // namespace

std::vector<Ref<Section>> LevelGenerator::GenerateLevel(const CoreDef& def, int64_t levelIdx, SeededRandom& random,
                                                        const std::vector<Ref<Section>>* forceLevel,
                                                        const std::vector<Ref<Section>>* previousSections) {
  std::vector<Ref<Section>> list;
  if (!def.GetProgression()) return list;
  const ProgressionDef& progression = *def.GetProgression();
  if (progression.initialSection) list.push_back(progression.initialSection);
  // A forced list replaces only the middle part; the initial and final sections still surround it.
  if (forceLevel && !forceLevel->empty()) {
    list.insert(list.end(), forceLevel->begin(), forceLevel->end());
  } else {
    std::vector<Ref<Section>> middle = GetLevelSectionList(def, levelIdx, random, previousSections);
    list.insert(list.end(), middle.begin(), middle.end());
  }
  if (progression.finalSection) list.push_back(progression.finalSection);
  return list;
}

std::vector<Ref<Section>> LevelGenerator::GetLevelSectionList(const CoreDef& def, int64_t levelIdx,
                                                              SeededRandom& random,
                                                              const std::vector<Ref<Section>>* sectionsToAvoid) {
  int64_t delta = 0;
  const LevelDef* level = def.GetLevel(levelIdx, delta);
  if (!level || !def.GetProgression()) return {};
  const ProgressionDef& progression = *def.GetProgression();
  // Forced sections are returned as they are: they use no draws and ignore the sections to avoid.
  if (!level->forcedSections.empty()) return level->forcedSections;

  std::vector<Ref<Section>> pool;
  for (const Ref<Section>& s : progression.sections)
    if (!sectionsToAvoid || !Contains(*sectionsToAvoid, s)) pool.push_back(s);

  std::vector<Ref<Section>> list;
  // sectionCount includes the initial and final sections. With a count of 5 and both present,
  // index runs from 1 to 3 and three sections are drawn; with neither, it runs from 0 to 4.
  const int end = level->sectionCount - (progression.finalSection ? 1 : 0);
  for (int index = progression.initialSection ? 1 : 0; index < end; ++index) {
    Ref<Section> s = DrawSection(*level, def, index, levelIdx, pool, random);
    if (s) list.push_back(s);
  }
  return list;
}

Ref<Section> LevelGenerator::DrawSection(const LevelDef& level, const CoreDef& coreDef, int index, int64_t levelIdx,
                                         std::vector<Ref<Section>>& currentSectionsPool, SeededRandom& random) {
  // index is the place in the whole level, so with an initial section the first drawn slot is 1
  // and already uses the alternate pool, if there is one.
  const auto& diffPool = (index % 2 == 1 && !level.randomDiffPoolAlt.empty()) ? level.randomDiffPoolAlt
                                                                              : level.randomDiffPool;
  const int diff = RandomPoolUtils::DrawElementFromPool<DifficultyPoolElem, int>(random, diffPool);

  std::vector<Ref<Section>> candidates;
  AppendWithDifficulty(currentSectionsPool, diff, candidates);
  if (candidates.empty()) {
    Log::Info("No more section with diff " + std::to_string(diff));
    const auto& all = coreDef.GetProgression()->sections;
    // The refill comes from the full game list, so sections already used in this level or meant to
    // be avoided can return. They go back into the pool too: with two sections of this difficulty,
    // the next draw of it gets the other one before either repeats again.
    AppendWithDifficulty(all, diff, candidates);
    if (!candidates.empty()) {
      currentSectionsPool.insert(currentSectionsPool.end(), candidates.begin(), candidates.end());
    } else {
      Log::Warning("No section with difficulty " + std::to_string(diff) + " found, referenced in level " +
                   std::to_string(levelIdx) + ". Will use random other difficulty");
      // Here the pool is not refilled, and the pick may be of any difficulty.
      candidates = all;
    }
  }
  // Nothing to pick from when the game has no sections at all.
  if (candidates.empty()) return {};

  Ref<Section> section = RandomExtensions::ListElem(random, candidates);
  // Removes a single entry, so a section listed twice can still be drawn once more. After the
  // fallback to any difficulty the pick may not be in the pool at all, hence the check.
  auto it = std::find(currentSectionsPool.begin(), currentSectionsPool.end(), section);
  if (it != currentSectionsPool.end()) currentSectionsPool.erase(it);
  return section;
}

}  // namespace sky
