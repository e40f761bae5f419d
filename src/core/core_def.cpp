#include "core/core_def.h"

#include "player/player_def.h"
#include "progression/item_def.h"
#include "progression/items_def.h"

namespace sky {

const LevelDef* CoreDef::GetLevel(int64_t index, int64_t& deltaIndex) const {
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
  if (!found) return &progression->levels.front();
  deltaIndex = index - foundStart;
  return found;
}

void CoreDef::Reflect(TypeBuilder<CoreDef>& t) {
  t.Field("yGamePlay", &CoreDef::yGamePlay)
      .Field("player", &CoreDef::player)
      .Field("itemsDef", &CoreDef::itemsDef)
      .Field("sectionEndingDuration", &CoreDef::sectionEndingDuration)
      .Field("sectionTransitionDuration", &CoreDef::sectionTransitionDuration)
      .Field("maxReviveDuration", &CoreDef::maxReviveDuration)
      .Field("currencies", &CoreDef::currencies)
      .Field("progression", &CoreDef::progression)
      .Field("showHumanHand", &CoreDef::showHumanHand)
      .Field("showVideoMask", &CoreDef::showVideoMask)
      .Field("forcedItems", &CoreDef::forcedItems);
}

void LevelDef::Reflect(TypeBuilder<LevelDef>& t) {
  t.Field("levelCount", &LevelDef::levelCount)
      .Field("aiStatsMod", &LevelDef::aiStatsMod)
      .Field("aiStatsModPerPlayerLevel", &LevelDef::aiStatsModPerPlayerLevel)
      .Field("aiStatsModLevelInc", &LevelDef::aiStatsModLevelInc)
      .Field("levelDuration", &LevelDef::levelDuration)
      .Field("sectionCount", &LevelDef::sectionCount)
      .Field("randomDiffPool", &LevelDef::randomDiffPool)
      .Field("randomDiffPoolAlt", &LevelDef::randomDiffPoolAlt)
      .Field("forcedSections", &LevelDef::forcedSections);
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
    if (d.levels.empty()) {
      LoadContext::Scope s(ctx, "levels");
      ctx.Error("the level list needs at least one level definition");
    }
  });
}

}  // namespace sky
