/*
 * Follows PauseController through its states: started, paused, counting down and resumed. The
 * fixture records the controller's three events in order, and tests trigger them by announcing
 * that the application went to the background or came back. The game must have been started for a
 * pause to count, and the countdown runs on real time.
 */
#include <gtest/gtest.h>

#include "engine/platform/headless_platform.h"
#include "support/test_world.h"
#include "toolkit/pause/pause_controller.h"

namespace sky {
namespace {

class ToolkitPause : public test::TestWorld {
 protected:
  ToolkitPause() {
    GameObject* go = Make("Pause", nullptr, false);
    pause = go->AddComponent<PauseController>();
    go->SetActive(true);
    pause->onGamePaused.Add([this] { events.push_back("paused"); });
    pause->onGameResuming.Add([this] { events.push_back("resuming"); });
    pause->onGameResumed.Add([this] { events.push_back("resumed"); });
  }
  void Background(bool away) { world->BroadcastApplicationPause(away); }

  HeadlessPlatform device;
  PauseController* pause = nullptr;
  std::vector<std::string> events;
};

TEST_F(ToolkitPause, NothingPausesBeforeTheGameStartsOrAfterItStops) {
  pause->autoResume = true;
  Background(true);
  Background(false);
  pause->Pause();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(pause->Paused());

  // Starting and stopping leaves no trace: after StopGame the background is ignored just as it was
  // before the first start.
  pause->StartGame();
  pause->StopGame();
  Background(true);
  EXPECT_TRUE(events.empty());

  pause->StartGame();
  pause->SetEnabled(false);
  Background(true);
  pause->Pause();
  EXPECT_TRUE(events.empty()) << "a switched-off controller does not pause";
}

TEST_F(ToolkitPause, ComingBackCountsThreeSecondsOfRealTimeDownBeforeResuming) {
  pause->autoResume = true;
  pause->resumingCountdown = 3;
  pause->StartGame();
  StepFrames(2, 0.25f);
  Background(true);
  EXPECT_EQ(events, std::vector<std::string>{"paused"});
  EXPECT_TRUE(pause->Paused());
  Background(true);
  EXPECT_EQ(events.size(), 1u) << "already paused";

  world->clock().timeScale = 0;  // what a listener does: the countdown runs in real time anyway
  Background(false);
  EXPECT_EQ(events, (std::vector<std::string>{"paused", "resuming"}));
  EXPECT_TRUE(pause->Resuming());
  EXPECT_FLOAT_EQ(pause->ResumingRemainingTime(), 3.0f);
  // Four frames take 1 s off the three, and eight more bring the total to exactly 3 s. The end
  // test is strict, so the thirteenth frame is the one that resumes the game.
  StepFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(pause->ResumingRemainingTime(), 2.0f);
  StepFrames(8, 0.25f);
  EXPECT_FLOAT_EQ(pause->ResumingRemainingTime(), 0.0f);
  EXPECT_TRUE(pause->Paused()) << "exactly 3 s is not more than 3 s";
  StepFrames(1, 0.25f);
  EXPECT_EQ(events, (std::vector<std::string>{"paused", "resuming", "resumed"}));
  EXPECT_FALSE(pause->Paused());
  EXPECT_FALSE(pause->Resuming());
}

TEST_F(ToolkitPause, WithoutAutoResumeTheGameStaysPausedUntilAskedAndAZeroCountdownResumesAtOnce) {
  pause->autoResume = false;
  pause->resumingCountdown = 0;
  pause->StartGame();
  Background(true);
  Background(false);
  StepFrames(10, 0.5f);
  EXPECT_TRUE(pause->Paused());
  EXPECT_EQ(events, std::vector<std::string>{"paused"});
  // No frame follows this call. With a countdown of zero the resuming event is skipped and the
  // game resumes inside Resume.
  pause->Resume();
  EXPECT_EQ(events, (std::vector<std::string>{"paused", "resumed"}));
  EXPECT_FALSE(pause->Paused());
}

TEST_F(ToolkitPause, InDeveloperModeTheBackgroundCountsOnlyWhenAskedFor) {
  device.SetDeveloperMode(true);
  pause->StartGame();
  Background(true);
  EXPECT_TRUE(events.empty());
  pause->pauseInEditor = true;
  // The background is announced a second time with no return in between, and it still pauses,
  // because the first announcement was ignored and left the controller unpaused.
  Background(true);
  EXPECT_EQ(events, std::vector<std::string>{"paused"});
}

}  // namespace
}  // namespace sky
