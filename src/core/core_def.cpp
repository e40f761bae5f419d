/*
 * Finds the level definition for a level index and describes the tuning structs to the loader,
 * with the ranges and checks their data must pass. The lookup leans on those checks: a levelCount
 * of at least 1 gives every definition a stretch of indices of its own, and an empty level list is
 * reported as an error.
 */
#include "core/core_def.h"

#include "enemies/ai.h"
#include "player/player_def.h"
#include "progression/item_def.h"
#include "progression/items_def.h"

namespace sky {

// Adds up the level counts and keeps the last definition whose first index is not past the one
// asked for. With counts 3 and 2, index 4 finds the second definition, which starts at 3, so the
// delta is 1; index 9 finds it too, with delta 6.
const LevelDef* CoreDef::GetLevel(int64_t index, int64_t& deltaIndex) const {
  // Written before any return, so the caller reads 0 even when the result is null.
  deltaIndex = 0;
  if (!progression || progression->levels.empty()) return nullptr;
  const LevelDef* found = nullptr;
  int64_t foundStart = 0;
  int64_t start = 0;
  for (const LevelDef& level : progression->levels) {
    if (index < start) break;
    found = &level;
    foundStart = start;
    start += level.levelCount;
  }
  // Only a negative index gets here: the first definition starts at 0, so the loop breaks before
  // taking it.
  if (!found) return &progression->levels.front();
  deltaIndex = index - foundStart;
  return found;
}

void CoreDef::Reflect(TypeBuilder<CoreDef>& t) {
  // A run cannot start without its player, its items and its level list.
  t.Field("yGamePlay", &CoreDef::yGamePlay)
      .Field("player", &CoreDef::player, kFieldRequired)
      .Field("itemsDef", &CoreDef::itemsDef, kFieldRequired)
      .Field("aiSpawnDef", &CoreDef::aiSpawnDef)
      .Field("sectionEndingDuration", &CoreDef::sectionEndingDuration, Range(0, 3600))
      .Field("sectionTransitionDuration", &CoreDef::sectionTransitionDuration, Range(0, 3600))
      .Field("maxReviveDuration", &CoreDef::maxReviveDuration, Range(0, 3600))
      .Field("currencies", &CoreDef::currencies)
      .Field("progression", &CoreDef::progression, kFieldRequired)
      .Field("showHumanHand", &CoreDef::showHumanHand)
      .Field("showVideoMask", &CoreDef::showVideoMask)
      .Field("forcedItems", &CoreDef::forcedItems);
}

void LevelDef::Reflect(TypeBuilder<LevelDef>& t) {
  // A level is fought: its waves and its boss cannot be left out.
  t.Field("levelCount", &LevelDef::levelCount, Range(1, 1000000))
      .Field("aiSpawnDefLevel", &LevelDef::aiSpawnDefLevel, kFieldRequired)
      .Field("aiBossSpawnDefLevel", &LevelDef::aiBossSpawnDefLevel, kFieldRequired)
      .Field("boss", &LevelDef::boss, kFieldRequired)
      .Field("aiStatsMod", &LevelDef::aiStatsMod)
      .Field("aiStatsModPerPlayerLevel", &LevelDef::aiStatsModPerPlayerLevel)
      .Field("aiStatsModLevelInc", &LevelDef::aiStatsModLevelInc)
      .Field("levelDuration", &LevelDef::levelDuration, Range(0.1, 86400))
      .Field("sectionCount", &LevelDef::sectionCount, Range(1, 100))
      .Field("randomDiffPool", &LevelDef::randomDiffPool)
      .Field("randomDiffPoolAlt", &LevelDef::randomDiffPoolAlt)
      .Field("forcedSections", &LevelDef::forcedSections);
  t.Validate(+[](const LevelDef& d, LoadContext& ctx) {
    CheckPoolCanDraw(d.randomDiffPool, "randomDiffPool", ctx);
    CheckPoolCanDraw(d.randomDiffPoolAlt, "randomDiffPoolAlt", ctx);
  });
}

void ProgressionDef::Reflect(TypeBuilder<ProgressionDef>& t) {
  t.Field("replaySameLevelsAfterGameOver", &ProgressionDef::replaySameLevelsAfterGameOver)
      .Field("removePreviousSectionsForNextGame", &ProgressionDef::removePreviousSectionsForNextGame)
      .Field("levels", &ProgressionDef::levels)
      .Field("initialSection", &ProgressionDef::initialSection)
      .Field("finalSection", &ProgressionDef::finalSection)
      .Field("sections", &ProgressionDef::sections)
      .Field("sectionDirs", &ProgressionDef::sectionDirs);
  // A level index must always find a definition.
  t.Validate(+[](const ProgressionDef& d, LoadContext& ctx) {
    // With an empty list GetLevel would return null for every index, so the error is raised at
    // load, under the field's name.
    if (d.levels.empty()) {
      LoadContext::Scope s(ctx, "levels");
      ctx.Error("the level list needs at least one level definition");
    }
  });
}

}  // namespace sky
