/*
 * Checks the level countdown on game time, stepping frames of 0.02 s and counting how often the
 * end event is raised.
 */
#include <gtest/gtest.h>

#include "core/level_time_controller.h"
#include "engine/time/time.h"
#include "support/test_world.h"

namespace sky {
namespace {

class LevelTimer : public test::TestWorld {
 protected:
  LevelTimer() {
    timer = Make("Timer")->AddComponent<LevelTimeController>();
    timer->onTimeEnd.Add([this] { ++ends; });
  }
  LevelTimeController* timer = nullptr;
  int ends = 0;
};

TEST_F(LevelTimer, CountsDownOnceAndNeverBelowZero) {
  timer->StartLevel(60);
  EXPECT_FLOAT_EQ(timer->TimeRemaining(), 60);
  StepFrames(2999);  // 59.98 s
  EXPECT_NEAR(timer->TimeRemaining(), 0.02f, 1e-3);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(timer->Finished());
  // Two frames instead of one carry the sum past 60 s in spite of float rounding.
  StepFrames(2);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(timer->Finished());
  EXPECT_EQ(timer->TimeRemaining(), 0);
  StepFrames(500);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(timer->TimeRemaining(), 0);
}

TEST_F(LevelTimer, WithoutACountdownReadsTheSentinelAndNeverEnds) {
  struct Case {
    const char* what;
    void (*setup)(LevelTimeController&);
  };
  const Case cases[] = {
      {"never started", [](LevelTimeController&) {}},
      {"zero duration", [](LevelTimeController& t) { t.StartLevel(0); }},
      {"reset after a start", [](LevelTimeController& t) { t.StartLevel(1); t.Reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    timer->Reset();
    c.setup(*timer);
    StepFrames(100);
    EXPECT_EQ(timer->TimeRemaining(), 3.4028235e38f);
    EXPECT_EQ(ends, 0);
  }
  // Holds because the last case started a level of 1 s before its reset, so the order of the cases
  // matters.
  EXPECT_FLOAT_EQ(timer->LevelDuration(), 1) << "a reset keeps the duration";
}

TEST_F(LevelTimer, ARestartGivesTheFullDurationAgain) {
  timer->StartLevel(60);
  StepFrames(2000);  // 40 s
  timer->StartLevel(60);
  EXPECT_FLOAT_EQ(timer->TimeRemaining(), 60);
  // 80 s have now run in total; the end would have come if the second start had kept the first 40
  // s.
  StepFrames(2000);
  EXPECT_EQ(ends, 0);
}

TEST_F(LevelTimer, AStoppedClockStopsTheCountdown) {
  timer->StartLevel(1);
  Time::SetTimeScale(0);
  // At normal speed this would be 4 s, well past the 1 s countdown.
  StepFrames(200);
  EXPECT_FLOAT_EQ(timer->TimeRemaining(), 1);
  EXPECT_EQ(ends, 0);
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace sky
