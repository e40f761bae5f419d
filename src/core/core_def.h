#pragma once
#include <cstdint>
#include <vector>

#include "core/core_currencies_def.h"
#include "core/level_def.h"
#include "core/progression_def.h"
#include "enemies/ai_spawning_def.h"
#include "engine/reflect/reflect.h"

namespace sky {

struct ItemDef;
struct ItemsDef;
struct PlayerDef;

// The game's tuning for a run.
struct CoreDef {
  float yGamePlay = 6;  // height at which the player flies
  const PlayerDef* player = nullptr;
  const ItemsDef* itemsDef = nullptr;
  AiSpawningDefGlobal aiSpawnDef;
  float sectionEndingDuration = 0.5f;
  float sectionTransitionDuration = 1;
  float maxReviveDuration = 5;
  CoreCurrenciesDef currencies;
  const ProgressionDef* progression = nullptr;
  // Debug group.
  bool showHumanHand = false;
  bool showVideoMask = false;
  std::vector<const ItemDef*> forcedItems;

  const ProgressionDef* GetProgression() const { return progression; }
  const AiSpawningDefGlobal& AiSpawningDef() const { return aiSpawnDef; }
  // The definition covering `index`: each one covers levelCount consecutive indices, and the
  // last one every index past the list, `deltaIndex` growing on. A negative index gives the
  // first definition with delta 0. Null only when there is no level list at all.
  const LevelDef* GetLevel(int64_t index, int64_t& deltaIndex) const;

  static void Reflect(TypeBuilder<CoreDef>& t);
};

}  // namespace sky
