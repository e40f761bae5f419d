#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Feeds frames that each take `work` seconds and returns the time the pacer made `frames` last.
double RunFrames(FramePacer& pacer, int frames, double work) {
  double now = 0;
  pacer.SleepBeforeNextFrame(now);
  for (int i = 0; i < frames; ++i) {
    now += work;
    now += pacer.SleepBeforeNextFrame(now);
  }
  return now;
}

TEST(FramePacing, WithoutVsyncShortFramesAreHeldToTheTarget) {
  struct Case {
    double work;
    double expectedSeconds;  // for 60 frames
  };
  const Case cases[] = {{0.001, 1.0}, {0.010, 1.0}, {kFrame, 1.0}, {0.030, 60 * 0.030}};
  for (const Case& c : cases) {
    FramePacer pacer;
    pacer.SetTargetFrameRate(60);
    EXPECT_NEAR(RunFrames(pacer, 60, c.work), c.expectedSeconds, 1e-9) << "work " << c.work;
  }
}

TEST(FramePacing, OneSlowFrameIsCaughtUpButALongStallIsNot) {
  FramePacer pacer;
  double now = 0;
  pacer.SleepBeforeNextFrame(now);
  now += 0.025;  // a bit more than a frame: the next one is shortened to keep the rhythm
  now += pacer.SleepBeforeNextFrame(now);
  now += 0.001;
  EXPECT_NEAR(pacer.SleepBeforeNextFrame(now), 2 * kFrame - now, 1e-9);

  now = 5.0;  // a stall of seconds: start again from here instead of running many frames unpaced
  EXPECT_EQ(pacer.SleepBeforeNextFrame(now), 0);
  EXPECT_NEAR(pacer.SleepBeforeNextFrame(now + 0.002), kFrame - 0.002, 1e-9);
}

TEST(FramePacing, APacingSwapIsTrustedUnlessItReturnsAtOnce) {
  FramePacer pacer;
  pacer.SetSwapPaces(true);
  double now = 0;
  pacer.SleepBeforeNextFrame(now);
  now += kFrame * 0.9;  // the swap waited for the display
  EXPECT_EQ(pacer.SleepBeforeNextFrame(now), 0);
  now += 0.001;  // the swap did not block after all
  EXPECT_NEAR(pacer.SleepBeforeNextFrame(now), kFrame - 0.001, 1e-9);
}

}  // namespace
}  // namespace sky
