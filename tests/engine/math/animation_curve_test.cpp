/*
 * Checks evaluation of a curve built from keys written as time, value, in tangent and out tangent.
 * Between two keys the left key's out tangent and the right key's in tangent shape the segment,
 * and outside the keys the nearest end value holds. The factory functions, hand-written key lists
 * and AddKey all lead to the same sorted key list that Evaluate reads.
 */
#include "engine/math/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sky {
namespace {

TEST(MathCurve, LinearCurveMatchesLinearInterpolation) {
  const AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 20);
  for (const float t : {1.0f, 1.25f, 1.5f, 2.0f, 2.9f, 3.0f}) {
    // The slope is (20 - 10) / (3 - 1) = 5, so t = 1.25 expects 11.25.
    EXPECT_NEAR(curve.Evaluate(t), 10 + (t - 1) * 5, 1e-4f) << t;
  }
}

TEST(MathCurve, MultiSegmentLinearKeysStayLinear) {
  // Slopes 2 then -1: each segment must use its own keys' tangents.
  AnimationCurve curve({{0, 0, 2, 2}, {1, 2, 2, -1}, {3, 0, -1, -1}});
  EXPECT_NEAR(curve.Evaluate(0.5f), 1, 1e-5f);
  EXPECT_NEAR(curve.Evaluate(1), 2, 1e-5f);
  EXPECT_NEAR(curve.Evaluate(2), 1, 1e-5f);
}

TEST(MathCurve, ClampsOutsideItsKeys) {
  const AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 20);
  EXPECT_EQ(curve.Evaluate(-5), 10);
  EXPECT_EQ(curve.Evaluate(100), 20);
  // NaN fails every ordered comparison, so it needs a defined result: the first key's value.
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 10);
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
  EXPECT_EQ(AnimationCurve({{2, 7}}).Evaluate(-1), 7);
  EXPECT_EQ(AnimationCurve({{2, 7}}).Evaluate(9), 7);
}

TEST(MathCurve, EaseInOutIsFlatAtBothEndsAndSymmetric) {
  const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 2, 1);
  EXPECT_NEAR(curve.Evaluate(1), 0.5f, 1e-6f);
  EXPECT_NEAR(curve.Evaluate(0.5f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3 at s = 1/4
  EXPECT_NEAR(curve.Evaluate(0.5f) + curve.Evaluate(1.5f), 1, 1e-6f);
  // A straight line would already be at 0.005 here, so this bound fails unless the start is flat.
  EXPECT_LT(curve.Evaluate(0.01f), 0.001f);
  EXPECT_EQ(AnimationCurve::Constant(0, 5, 3).Evaluate(2.5f), 3);
}

TEST(MathCurve, InfiniteTangentHoldsTheLeftValue) {
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve outStep({{0, 1, 0, inf}, {1, 5, 0, 0}, {2, 9}});
  EXPECT_EQ(outStep.Evaluate(0.99f), 1);
  // The step ends exactly on the key: time 1 already belongs to the right key.
  EXPECT_EQ(outStep.Evaluate(1), 5);
  AnimationCurve inStep({{0, 1}, {1, 5, inf, 0}});
  EXPECT_EQ(inStep.Evaluate(0.5f), 1);
}

TEST(MathCurve, AddKeyKeepsKeysSorted) {
  AnimationCurve curve;
  // AddKey returns the index where the key landed, so the later key at time 0 also reports 0.
  EXPECT_EQ(curve.AddKey(2, 20), 0);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(1, 10), 1);
  EXPECT_EQ(curve.length(), 3);
  EXPECT_EQ(curve.keys[2].time, 2);
  EXPECT_EQ(curve.Evaluate(1), 10);
  EXPECT_EQ(curve, AnimationCurve({{0, 0}, {1, 10}, {2, 20}}));
  curve.keys[1].value = 11;
  EXPECT_NE(curve, AnimationCurve({{0, 0}, {1, 10}, {2, 20}}));
}

}  // namespace
}  // namespace sky
