/*
 * Feeds experience to a level handler and follows its level, leftover experience, events and
 * pending rewards. The maxima come from a table found through the core object above the player:
 * 10, 20, then 20 x 1.5 = 30. Reaching a maximum subtracts it and carries the rest over, and
 * rewards are counted separately from levels until they are validated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_def_provider.h"
#include "player/player_def.h"
#include "progression/player_level_handler.h"
#include "support/test_world.h"

namespace sky {
namespace {

// A player object under a core definition whose XP table is [10, 20] x 1.5.
class PlayerLevelHandlerTest : public test::TestWorld {
 protected:
  PlayerLevelHandlerTest() {
    playerDef.levelUpXpArray = {10, 20};
    playerDef.levelUpPostMult = 1.5f;
    coreDef.player = &playerDef;
    GameObject* core = Make("core");
    // The definition is set before the level handler is added below, so the handler does not meet
    // a provider without one.
    core->AddComponent<CoreDefProvider>()->coreDef = &coreDef;
    levels = Make("player", &core->transform())->AddComponent<PlayerLevelHandler>();
    levels->onLevelUp.Add([this] { heard.push_back("levelUp"); });
    levels->onXpWin.Add([this] { heard.push_back("xpWin"); });
  }
  std::string State() const {
    return "level " + std::to_string(levels->CurrentLevelIdx()) + " xp " + std::to_string(levels->CurrentXp()) +
           "/" + std::to_string(levels->CurrentLevelMaxXp());
  }

  PlayerDef playerDef;
  CoreDef coreDef;
  PlayerLevelHandler* levels = nullptr;
  std::vector<std::string> heard;
};

TEST_F(PlayerLevelHandlerTest, StartsAtLevelZeroWithTheFirstMaximum) {
  EXPECT_EQ(State(), "level 0 xp 0/10");
  EXPECT_EQ(levels->CurrentLevelRewardIndex, 0);
}

TEST_F(PlayerLevelHandlerTest, GainsAtMostOneLevelPerCall) {
  struct Case {
    std::vector<int> gains;
    const char* expected;
    std::vector<std::string> expectedEvents;
  };
  // 35 takes one level and leaves 25 of 20, past the next maximum. Another call, even with 0, is
  // needed to take the second level: 25 - 20 = 5. The level event comes before the experience
  // event.
  const Case cases[] = {
      {{9}, "level 0 xp 9/10", {"xpWin"}},
      {{25}, "level 1 xp 15/20", {"levelUp", "xpWin"}},
      {{35}, "level 1 xp 25/20", {"levelUp", "xpWin"}},
      {{35, 0}, "level 2 xp 5/30", {"levelUp", "xpWin", "levelUp", "xpWin"}},
  };
  for (const Case& c : cases) {
    levels->SetLevel(0);
    // Brings the experience back to 0 through the public call. That raises xpWin, so heard is
    // cleared afterwards.
    levels->WinXp(-levels->CurrentXp());
    heard.clear();
    for (int xp : c.gains) levels->WinXp(xp);
    EXPECT_EQ(State(), c.expected);
    EXPECT_EQ(heard, c.expectedEvents) << c.expected;
  }
}

TEST_F(PlayerLevelHandlerTest, LevelUpTakesTheOldMaximumEvenIntoNegativeXp) {
  levels->WinXp(4);
  // Forced at 4 of 10, it still takes the full 10 and leaves -6.
  levels->LevelUp();
  EXPECT_EQ(State(), "level 1 xp -6/20");
  // Ends at exactly 0, as if the missing 26 were won first and the maximum of 20 then taken.
  levels->DebugLevelUp();
  EXPECT_EQ(State(), "level 2 xp 0/30");
}

TEST_F(PlayerLevelHandlerTest, RewardsFollowTheLevelAndNeverPassIt) {
  for (int i = 0; i < 3; ++i) levels->LevelUp();
  EXPECT_EQ(levels->GetLevelRewardsPending(), 3);
  // The fourth call has nothing left to validate and must leave the index at 3.
  for (int expected : {2, 1, 0, 0}) {
    levels->ValidateCurrentLevelReward();
    EXPECT_EQ(levels->GetLevelRewardsPending(), expected);
  }
  EXPECT_EQ(levels->CurrentLevelRewardIndex, 3);
}

}  // namespace
}  // namespace sky
