/*
 * Checks the scalar helpers against small worked tables: angle differences, wrapping, stepping,
 * interpolation and damping. The damping tests pass velocity by reference from call to call, since
 * it carries the motion's state between steps. Exact comparisons are used where a helper must land
 * on its target, and tolerances where rounding is expected.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sky {
namespace {

struct AngleCase {
  float current, target, expected;
};

TEST(MathScalar, DeltaAngleTakesTheShortWayRound) {
  // Results lie above -180 and up to 180: a half turn from 0 stays +180, while 0 to 190 becomes
  // 190 - 360 = -170.
  const AngleCase cases[] = {
      {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 190, -170}, {-30, 30, 60},
      {720, 10, 10},  {0, -90, -90}, {90, 90, 0},   {1080, -1080, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
  }
}

TEST(MathScalar, RepeatAndPingPongWrapNegativesToo) {
  struct Case {
    float t, length, repeat, pingPong;
  };
  // For t = -4 and length 3, Repeat adds two lengths and gives 2. PingPong has a period of 6, so t
  // = 4 is one past the turn and comes back to 2.
  const Case cases[] = {
      {0, 3, 0, 0},    {1, 3, 1, 1},     {4, 3, 1, 2},      {-1, 3, 2, 1},   {-4, 3, 2, 2},
      {6, 3, 0, 0},    {2.5f, 2, 0.5f, 1.5f}, {-0.5f, 2, 1.5f, 0.5f}, {5, 2, 1, 1}, {-361, 360, 359, 359},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Repeat(c.t, c.length), c.repeat, 1e-4f) << "Repeat(" << c.t << ", " << c.length << ")";
    EXPECT_NEAR(PingPong(c.t, c.length), c.pingPong, 1e-4f) << "PingPong(" << c.t << ", " << c.length << ")";
  }
}

TEST(MathScalar, RepeatNeverLeavesItsRangeForTinyNegatives) {
  const float r = Repeat(-1e-8f, 360.0f);
  EXPECT_GE(r, 0.0f);
  // The upper bound is inclusive because -1e-8 + 360 rounds to exactly 360 in float.
  EXPECT_LE(r, 360.0f);
}

TEST(MathScalar, MoveTowardsStopsOnTarget) {
  EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(MoveTowards(0, -10, 3), -3);
  EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 5), 355);
  // Arrival returns the target as given, 10, and not the equivalent 370.
  EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 50), 10);
  EXPECT_FLOAT_EQ(MoveTowardsAngle(10, 340, 5), 5);
}

TEST(MathScalar, InterpolationHelpers) {
  EXPECT_FLOAT_EQ(Lerp(2, 4, 1.5f), 4);
  EXPECT_FLOAT_EQ(Lerp(2, 4, -1), 2);
  EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, 1.5f), 5);
  EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
  EXPECT_FLOAT_EQ(InverseLerp(2, 4, 9), 1);
  // An empty range would otherwise divide 0 by 0.
  EXPECT_FLOAT_EQ(InverseLerp(3, 3, 3), 0);
  EXPECT_FLOAT_EQ(SmoothStep(10, 20, 0.5f), 15);
  EXPECT_FLOAT_EQ(SmoothStep(10, 20, 0.25f), 10 + 10 * 0.15625f);
  EXPECT_FLOAT_EQ(SmoothStep(10, 20, 2), 20);
  // Zero counts as positive, so Sign has no zero result.
  EXPECT_EQ(Sign(0.0f), 1.0f);
  EXPECT_EQ(Sign(-0.5f), -1.0f);
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
}

TEST(MathSmoothDamp, MatchesHandComputedSteps) {
  float velocity = 0;
  float value = SmoothDamp(0, 10, velocity, 1, 0.1f);
  EXPECT_NEAR(value, 0.172634f, 1e-5f);
  EXPECT_NEAR(velocity, 3.275789f, 1e-5f);
  // This step starts from the value and velocity the first one left behind, so it also checks the
  // stored velocity.
  value = SmoothDamp(value, 10, velocity, 1, 0.1f);
  EXPECT_NEAR(value, 0.610558f, 1e-5f);
  EXPECT_NEAR(velocity, 5.365396f, 1e-5f);

  // maxSpeed 1 over smoothTime 1 lets the target sit at most 1 away.
  velocity = 0;
  // With the target treated as 1 away instead of 10, both results are a tenth of the first
  // uncapped step above.
  EXPECT_NEAR(SmoothDamp(0, 10, velocity, 1, 1, 0.1f), 0.0172634f, 1e-6f);
  EXPECT_NEAR(velocity, 0.3275789f, 1e-6f);
}

TEST(MathSmoothDamp, ConvergesWithoutOvershoot) {
  for (const float target : {10.0f, -10.0f}) {
    float value = 0, velocity = 0;
    for (int i = 0; i < 600; ++i) {
      value = SmoothDamp(value, target, velocity, 0.3f, 1.0f / 60.0f);
      // Starting from 0, passing the target means a larger magnitude, so one check serves both
      // signs.
      ASSERT_LE(std::fabs(value), std::fabs(target)) << "step " << i;
    }
    EXPECT_NEAR(value, target, 1e-3f);
  }
}

TEST(MathSmoothDamp, StepThatWouldOvershootLandsOnTarget) {
  float velocity = 100;
  // At speed 100 a step of 0.1 would carry far beyond the 0.1 left. The result must be the exact
  // target, with the velocity cleared so the next step does not drift off.
  EXPECT_EQ(SmoothDamp(9.9f, 10, velocity, 1, 0.1f), 10);
  EXPECT_EQ(velocity, 0);
}

TEST(MathSmoothDamp, PausedFrameOnTargetKeepsVelocityFinite) {
  float velocity = 0;
  // With a zero time step, a velocity taken as distance over time would be 0 / 0, and a NaN stored
  // there would spoil every later step.
  EXPECT_EQ(SmoothDamp(5, 5, velocity, 0.5f, 0.0f), 5);
  EXPECT_EQ(velocity, 0);
}

TEST(MathSmoothDamp, AngleHeadsTheShortWay) {
  float velocity = 0;
  const float value = SmoothDampAngle(350, 10, velocity, 0.5f, 0.1f);
  // The short way is +20 through 360, so the value rises, although the plain difference is -340.
  EXPECT_GT(value, 350);
  EXPECT_GT(velocity, 0);
}

}  // namespace
}  // namespace sky
