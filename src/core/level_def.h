#pragma once
#include <vector>

#include "core/ai_stats_modifier.h"
#include "enemies/ai_spawning_def.h"
#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"
#include "toolkit/random/random_pool_element.h"
#include "world/section.h"

namespace sky {

class AI;

// A weighted section difficulty.
struct DifficultyPoolElem : RandomPoolElement<int> {
  static void Reflect(TypeBuilder<DifficultyPoolElem>& t) { t.template Base<RandomPoolElement<int>>(); }
};

// The tuning of a run of consecutive level indices.
struct LevelDef {
  int levelCount = 1;  // how many consecutive level indices this definition covers
  const AiSpawningDefLevel* aiSpawnDefLevel = nullptr;      // the waves of normal play
  const AiSpawningDefLevel* aiBossSpawnDefLevel = nullptr;  // the waves once the boss is out
  Ref<AI> boss;
  AiStatsModifier aiStatsMod;                // enemy multipliers of this level
  AiStatsModifier aiStatsModPerPlayerLevel;  // applied per run experience level
  AiStatsModifier aiStatsModLevelInc;        // raised to the power of the index past the first
  float levelDuration = 120;                 // seconds before the boss comes out
  int sectionCount = 3;
  std::vector<DifficultyPoolElem> randomDiffPool;
  std::vector<DifficultyPoolElem> randomDiffPoolAlt;  // odd section positions, when not empty
  std::vector<Ref<Section>> forcedSections;           // when not empty, exactly these sections

  static void Reflect(TypeBuilder<LevelDef>& t);
};

}  // namespace sky
