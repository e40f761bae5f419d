#pragma once
#include "core/core_behaviour.h"
#include "engine/events/event.h"
#include "engine/reflect/reflect.h"
#include "progression/player_xp_table.h"

namespace sky {

// Counts the run's experience on the player object: the level index (0 shown as level 1), the
// XP inside it, and how many level rewards the level-up screen has handed out so far
// (0 <= CurrentLevelRewardIndex <= CurrentLevelIdx). The XP curve is the player definition's.
class PlayerLevelHandler : public CoreBehaviour {
 public:
  int CurrentLevelIdx() const { return currentLevelIdx_; }
  int CurrentXp() const { return currentXp_; }
  int CurrentLevelMaxXp() const { return currentLevelMaxXp_; }
  int CurrentLevelRewardIndex = 0;  // run-time

  // Adds XP and gains at most one level per call: a gain covering several levels leaves the
  // rest in CurrentXp, and the next call, whatever its amount, gains the next level.
  void WinXp(int xp);
  // One level unconditionally; CurrentXp loses the old maximum and may go negative.
  void LevelUp();
  // Exactly the XP missing to the next level.
  void DebugLevelUp() { WinXp(currentLevelMaxXp_ - currentXp_); }
  // Level and its maximum; XP and rewards stay.
  void SetLevel(int idx);
  // One more reward handed out, never past the level.
  void ValidateCurrentLevelReward();
  int GetLevelRewardsPending() const { return currentLevelIdx_ - CurrentLevelRewardIndex; }

  Event<> onLevelUp;
  Event<> onXpWin;

  void Awake() override;

  static void Reflect(TypeBuilder<PlayerLevelHandler>& t) {
    t.template Base<CoreBehaviour>();
    t.Method("DebugLevelUp", &PlayerLevelHandler::DebugLevelUp);
  }

 private:
  int MaxXpOf(int levelIdx);

  int currentLevelIdx_ = 0;
  int currentXp_ = 0;
  int currentLevelMaxXp_ = 0;
};

}  // namespace sky
