/*
 * Drives the core controller through its states by direct calls and checks where each call ends,
 * which events it raises and what it logs. The fixture appends one word per event to a shared
 * string, so comparing that string checks both which events came and in what order. A helper
 * replays the calls that lead to a starting state, beginning with a new warm-up, which lets one
 * controller serve many cases in a row. Timed transitions are reached by stepping frames of 0.02
 * s.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "core/core_test_support.h"
#include "engine/time/time.h"

namespace sky {
namespace {

class CoreStates : public test::CoreFixture {
 protected:
  CoreStates() {
    core->onGameStarted.Add([this] { events += "started "; });
    core->onGameWon.Add([this] { events += "won "; });
    core->onGameOver.Add([this] { events += "over "; });
    core->onRevive.Add([this] { events += "revive "; });
    core->onSectionCompleted.Add([this] { events += "completed "; });
    core->onSectionChanged.Add([this] { events += "changed "; });
  }
  // Drives a fresh run to the named state.
  void Reach(const std::string& state) {
    // Warmup restarts the run from whatever state the previous case left, so nothing has to be
    // torn down between cases. A name not handled here, such as GS_SECTION_TRANSTION, leaves the
    // run in GS_STARTED.
    core->Warmup(0);
    StepFrames(1);
    if (state == "GS_WARMUP") return;
    core->Go();
    if (state == "GS_STARTED") return;
    if (state == "GS_SECTION_ENDING") core->EndSection();
    if (state == "GS_WON") core->Win();
    if (state == "GS_GAME_OVER") core->GameOver();
  }
  std::string events;
};

TEST_F(CoreStates, TransitionsTable) {
  struct Case {
    const char* from;
    const char* action;
    const char* to;
    const char* raised;
  };
  // PlayerDies goes through the player's health, so it covers the link from a death to game over,
  // while GameOver calls the controller directly. The lookup with at() throws on a misspelled
  // action instead of skipping the case.
  const std::map<std::string, std::function<void(CoreController&)>> actions = {
      {"Go", [](CoreController& c) { c.Go(); }},
      {"EndSection", [](CoreController& c) { c.EndSection(); }},
      {"NextSection", [](CoreController& c) { c.NextSection(); }},
      {"Win", [](CoreController& c) { c.Win(); }},
      {"GameOver", [](CoreController& c) { c.GameOver(); }},
      {"Revive", [](CoreController& c) { c.Revive(); }},
      {"PlayerDies", [](CoreController& c) { c.CurrentPlayer()->damageable->Kill(); }},
  };
  // An empty last column means the call must be ignored, with no state change and no event. For
  // example, a death in GS_SECTION_ENDING keeps that state, so a completed section cannot still be
  // lost.
  const Case cases[] = {
      {"GS_WARMUP", "Go", "GS_STARTED", "started "},
      {"GS_WARMUP", "GameOver", "GS_WARMUP", ""},
      {"GS_WARMUP", "PlayerDies", "GS_WARMUP", ""},
      {"GS_WARMUP", "Win", "GS_WON", "won "},
      {"GS_STARTED", "PlayerDies", "GS_GAME_OVER", "over "},
      {"GS_STARTED", "GameOver", "GS_GAME_OVER", "over "},
      {"GS_STARTED", "Win", "GS_WON", "won "},
      {"GS_STARTED", "EndSection", "GS_SECTION_ENDING", "completed "},
      {"GS_STARTED", "NextSection", "GS_SECTION_TRANSTION", "changed "},
      {"GS_SECTION_ENDING", "PlayerDies", "GS_SECTION_ENDING", ""},
      {"GS_SECTION_ENDING", "GameOver", "GS_SECTION_ENDING", ""},
      {"GS_SECTION_ENDING", "Win", "GS_WON", "won "},
      {"GS_WON", "PlayerDies", "GS_WON", ""},
      {"GS_WON", "Win", "GS_WON", ""},
      {"GS_WON", "GameOver", "GS_WON", ""},
      {"GS_GAME_OVER", "Win", "GS_GAME_OVER", ""},
      {"GS_GAME_OVER", "GameOver", "GS_GAME_OVER", ""},
      {"GS_GAME_OVER", "Revive", "GS_STARTED", "revive "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " + " + c.action);
    Reach(c.from);
    ASSERT_STREQ(StateName(), c.from);
    // Reaching the state has already raised events such as "started "; only those of the action
    // count.
    events.clear();
    actions.at(c.action)(*core);
    EXPECT_STREQ(StateName(), c.to);
    EXPECT_EQ(events, c.raised);
  }
}

TEST_F(CoreStates, EventsComeOnTheRightSideOfTheStateChange) {
  core->Warmup(0);
  std::string seen;
  // The start is announced before the state changes, the other two events after it, so a start
  // handler still reads GS_WARMUP.
  core->onGameStarted.Add([&] { seen += std::string("started in ") + StateName() + "; "; });
  core->onSectionCompleted.Add([&] { seen += std::string("completed in ") + StateName() + "; "; });
  core->onRevive.Add([&] { seen += std::string("revive in ") + StateName() + "; "; });
  core->Go();
  core->EndSection();
  core->Win();
  core->Warmup(0);
  core->Go();
  core->GameOver();
  core->Revive();
  EXPECT_EQ(seen, "started in GS_WARMUP; completed in GS_SECTION_ENDING; started in GS_WARMUP; revive in GS_STARTED; ");
}

TEST_F(CoreStates, EnteringAndEndingTheRunLogs) {
  Reach("GS_STARTED");
  core->Win();
  Reach("GS_STARTED");
  core->CurrentPlayer()->damageable->Kill();
  EXPECT_EQ(log.Count("Enter Game"), 2);
  EXPECT_EQ(log.Count("VICTORY"), 1);
  EXPECT_EQ(log.Count("GAME OVER"), 1);
}

TEST_F(CoreStates, TheSectionChainRunsOnTheGameClockAndTheLastTransitionWins) {
  progression.levels = {Level(1, 3, 60)};  // initial, one drawn section, final
  Reach("GS_STARTED");
  const std::vector<std::string> expected = {"a1", "b1", "c1"};
  for (int section = 1; section <= 2; ++section) {
    SCOPED_TRACE(section);
    core->EndSection();
    events.clear();
    StepFrames(24);  // 0.48 s: not beyond the ending duration yet
    EXPECT_STREQ(StateName(), "GS_SECTION_ENDING");
    Time::SetTimeScale(0);
    StepFrames(100);
    EXPECT_STREQ(StateName(), "GS_SECTION_ENDING") << "a stopped clock holds the state";
    Time::SetTimeScale(1);
    // 0.48 s plus two frames makes 0.52 s of game time, just past the ending duration; the 100
    // frames at scale 0 added nothing.
    StepFrames(2);
    EXPECT_STREQ(StateName(), "GS_SECTION_TRANSTION");
    EXPECT_EQ(events, "changed ");
    EXPECT_NE(builder->CurrentSection()->gameObject().name(), "initial");
    // These frames reach at most 0.98 s of the transition, and the three after them pass one
    // second, whichever of the two frames above began it.
    StepFrames(48);
    EXPECT_STREQ(StateName(), "GS_SECTION_TRANSTION");
    StepFrames(3);
    EXPECT_STREQ(StateName(), "GS_STARTED");
    EXPECT_NEAR(timer->TimeRemaining(), 60, 0.05) << "each section starts the full countdown";
  }
  EXPECT_EQ(builder->CurrentSection()->gameObject().name(), "final");
  events.clear();
  // With the final section in play there is nothing to move on to, so this call wins the run. Both
  // events are raised, but the state ends as GS_WON and not as the transition.
  core->NextSection();
  EXPECT_STREQ(StateName(), "GS_WON");
  EXPECT_EQ(events, "won changed ");
}

TEST_F(CoreStates, OneReviveARunRestartsThePlayerAndTheCountdown) {
  Reach("GS_STARTED");
  StepFrames(100);
  // 100 frames of 0.02 s take 2 s from the 60 s level.
  EXPECT_NEAR(timer->TimeRemaining(), 58, 1e-3);
  core->CurrentPlayer()->damageable->Kill();
  ASSERT_TRUE(core->CanRevive());
  core->Revive();
  EXPECT_FALSE(core->CanRevive());
  EXPECT_STREQ(StateName(), "GS_STARTED");
  EXPECT_FLOAT_EQ(timer->TimeRemaining(), 60);
  EXPECT_EQ(log.Count("Enter Game"), 2);
}

TEST_F(CoreStates, OnlyThePlayingStateTakesInput) {
  Reach("GS_WARMUP");
  EXPECT_EQ(core->GetCurrentInputsListener(), nullptr);
  core->Go();
  EXPECT_EQ(core->GetCurrentInputsListener(), static_cast<IInputsListener*>(CurrentPlayer()));
  core->EndSection();
  EXPECT_EQ(core->GetCurrentInputsListener(), nullptr);
}

TEST_F(CoreStates, VictoryPaysTheScoreFromThePlayer) {
  Reach("GS_WON");
  // Score added after the win still counts, because the amount to pay follows the current score.
  score->IncScore(42, nullptr, ScoreType::DEFAULT_SCORE);
  std::vector<std::pair<int, Transform*>> gains;
  core->currenciesController.onWinCurrencies.Add([&](int n, Transform* from) { gains.push_back({n, from}); });
  EXPECT_EQ(core->GetCurrenciesToWin(), 42);
  core->WinCurrencies();
  core->WinCurrenciesRaw(100);
  // The raw call pays the amount it is given, the other one the score: 42 + 100 = 142. The
  // fixture's multiplier of 3 is applied to neither.
  const std::vector<std::pair<int, Transform*>> expected = {{42, &CurrentPlayer()->transform()},
                                                            {100, &CurrentPlayer()->transform()}};
  EXPECT_EQ(gains, expected);
  EXPECT_EQ(core->currenciesController.CurrenciesWon(), 142);
}

}  // namespace
}  // namespace sky
