/*
 * Checks that four keys steer a run in developer mode and do nothing outside it. Each table case
 * starts a new run at level 0, presses one key and compares state, level, player and log with its
 * row. The input state is global, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "core/core_test_support.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/input.h"

namespace sky {
namespace {

class DeveloperKeys : public test::CoreFixture {
 protected:
  DeveloperKeys() {
    Input::Reset();
    // A second level gives the U key somewhere to go.
    progression.levels = {Level(1), Level(1)};
  }
  ~DeveloperKeys() override { Input::Reset(); }

  // One frame with `key` pressed, then released.
  void Press(Key key) {
    // Each key change is followed by BeginFrame and a game frame, so the game sees the press in
    // one frame and the release in the next, and the key is up again for the following case.
    Input::KeyDown(key);
    Input::BeginFrame();
    StepFrames(1);
    Input::KeyUp(key);
    Input::BeginFrame();
    StepFrames(1);
  }

  HeadlessPlatform platform;  // the current platform while the test runs
};

TEST_F(DeveloperKeys, DriveTheRunOnlyInDeveloperMode) {
  struct Case {
    Key key;
    const char* name;
    bool developer;
    const char* state;
    int64_t level;
    bool newPlayer;
    int playerLevel;
    bool entersGame;
  };
  const Case cases[] = {
      {Key::R, "R restarts the level at once", true, "GS_STARTED", 0, true, 0, true},
      {Key::Q, "Q waits at the start of the level", true, "GS_WARMUP", 0, true, 0, false},
      {Key::U, "U waits at the start of the next level", true, "GS_WARMUP", 1, true, 0, false},
      {Key::L, "L levels the player up", true, "GS_STARTED", 0, false, 1, false},
      {Key::R, "R is a plain key outside developer mode", false, "GS_STARTED", 0, false, 0, false},
      {Key::Q, "Q is a plain key outside developer mode", false, "GS_STARTED", 0, false, 0, false},
      {Key::U, "U is a plain key outside developer mode", false, "GS_STARTED", 0, false, 0, false},
      {Key::L, "L is a plain key outside developer mode", false, "GS_STARTED", 0, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform.SetDeveloperMode(c.developer);
    core->Warmup(0);
    StepFrames(1);
    core->Go();
    Ref<Player> before(CurrentPlayer());
    // Removes the line logged by Go above, so that the count below shows only what the key caused.
    log.Clear();

    Press(c.key);
    EXPECT_STREQ(StateName(), c.state);
    EXPECT_EQ(core->CurrentLevelIdx(), c.level);
    ASSERT_NE(CurrentPlayer(), nullptr);
    EXPECT_EQ(CurrentPlayer() != before.get(), c.newPlayer);
    EXPECT_EQ(static_cast<bool>(before), !c.newPlayer) << "the last run's player is gone";
    EXPECT_EQ(CurrentPlayer()->levelHandler->CurrentLevelIdx(), c.playerLevel);
    EXPECT_EQ(log.Count("Enter Game"), c.entersGame ? 1 : 0);
  }
}

TEST_F(DeveloperKeys, RestartWithoutALevelListStartsNothing) {
  platform.SetDeveloperMode(true);
  core->Warmup(0);
  StepFrames(1);
  core->Go();
  progression.levels.clear();
  Press(Key::R);
  // The failed warm-up leaves the old run untouched; the one "Enter Game" comes from Go.
  EXPECT_STREQ(StateName(), "GS_STARTED") << "the run goes on where it was";
  EXPECT_EQ(log.Count("Enter Game"), 1);
}

}  // namespace
}  // namespace sky
