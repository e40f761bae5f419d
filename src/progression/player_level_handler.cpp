/*
 * Counts the experience and level of a run, taking each level's cost from the player's definition.
 * Level and cost are updated before onLevelUp is raised, so listeners read the new level.
 */
#include "progression/player_level_handler.h"

#include <algorithm>

#include "core/core_def.h"
#include "player/player_def.h"

namespace sky {

void PlayerLevelHandler::Awake() {
  currentLevelIdx_ = 0;
  currentXp_ = 0;
  CurrentLevelRewardIndex = 0;
  currentLevelMaxXp_ = MaxXpOf(0);
}

// With 8 of 10 and a gain of 5, the level rises and 3 carries over. onXpWin comes last, after any
// level-up.
void PlayerLevelHandler::WinXp(int xp) {
  currentXp_ += xp;
  if (currentXp_ >= currentLevelMaxXp_) {
    currentXp_ -= currentLevelMaxXp_;
    ++currentLevelIdx_;
    currentLevelMaxXp_ = MaxXpOf(currentLevelIdx_);
    onLevelUp.Raise();
  }
  onXpWin.Raise();
}

void PlayerLevelHandler::LevelUp() {
  currentXp_ -= currentLevelMaxXp_;
  ++currentLevelIdx_;
  currentLevelMaxXp_ = MaxXpOf(currentLevelIdx_);
  onLevelUp.Raise();
}

// Keeps the current experience and raises no event.
void PlayerLevelHandler::SetLevel(int idx) {
  currentLevelIdx_ = idx;
  currentLevelMaxXp_ = MaxXpOf(idx);
}

void PlayerLevelHandler::ValidateCurrentLevelReward() {
  // The reward index moves one step at a time and stops at the current level.
  CurrentLevelRewardIndex = std::min(CurrentLevelRewardIndex + 1, currentLevelIdx_);
}

int PlayerLevelHandler::MaxXpOf(int levelIdx) {
  // Outside a provider GetCoreDef has already logged the fault and switched this off.
  const CoreDef* def = GetCoreDef();
  return def && def->player ? def->player->GetlevelMaxXp(levelIdx) : 0;
}

}  // namespace sky
