/*
 * Checks the vector helpers for angles, stepping, projection, blending and damping. RotateTowards
 * and SmoothDamp are run in loops that feed each result into the next call, to show that they
 * settle on the target. Degenerate inputs such as zero vectors and opposite directions have
 * defined results, which the tests fix.
 */
#include "engine/math/vector_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sky {
namespace {

void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathVector, AngleAndSignedAngle) {
  struct Case {
    glm::vec3 from, to;
    float angle, signedAboutUp;
  };
  // Turning from z to x is positive about up and the reverse is negative. An exact half turn
  // counts as +180, and a zero vector gives 0 for both angles.
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, 90, 90},     {{1, 0, 0}, {0, 0, 1}, 90, -90},
      {{0, 0, 2}, {0, 0, -5}, 180, 180},  {{1, 0, 1}, {1, 0, 1}, 0, 0},
      {{0, 0, 1}, {1, 0, 1}, 45, 45},     {{0, 0, 0}, {1, 0, 0}, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Angle(c.from, c.to), c.angle, 1e-4f);
    EXPECT_NEAR(SignedAngle(c.from, c.to, kVecUp), c.signedAboutUp, 1e-4f);
  }
  // Precise for nearly parallel vectors, where acos of the dot product rounds to 0.
  EXPECT_NEAR(Angle({0, 0, 1}, {std::sin(1e-4f), 0, std::cos(1e-4f)}), 1e-4f * kRad2Deg, 1e-5f);
}

TEST(MathVector, MoveTowardsProjectClampDistance) {
  ExpectVecNear(MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  EXPECT_EQ(MoveTowards({0, 0, 0}, {1, 1, 0}, 5), glm::vec3(1, 1, 0));
  ExpectVecNear(ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3});
  // A zero normal defines no plane, so the vector comes back unchanged.
  EXPECT_EQ(ProjectOnPlane({1, 2, 3}, {0, 0, 0}), glm::vec3(1, 2, 3));
  // The length 5 is scaled to 1, which keeps the direction: 3 / 5 and 4 / 5.
  ExpectVecNear(ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0});
  EXPECT_EQ(ClampMagnitude({3, 4, 0}, 10), glm::vec3(3, 4, 0));
  EXPECT_FLOAT_EQ(Distance({1, 1, 1}, {1, 4, 5}), 5);
}

TEST(MathVector, SlerpTurnsDirectionAndBlendsLength) {
  // Halfway, the direction has turned 45 of 90 degrees and the length is the mean of 1 and 2.
  ExpectVecNear(Slerp({0, 0, 1}, {2, 0, 0}, 0.5f), glm::vec3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 1.5f);
  ExpectVecNear(Slerp({0, 0, 1}, {2, 0, 0}, 7), {2, 0, 0});
  // Opposite directions still pass through a perpendicular at the middle.
  const glm::vec3 mid = Slerp({0, 0, 1}, {0, 0, -1}, 0.5f);
  EXPECT_NEAR(glm::length(mid), 1, 1e-5f);
  // Every perpendicular is equally valid, so only the missing z part is checked.
  EXPECT_NEAR(mid.z, 0, 1e-5f);
}

TEST(MathVector, RotateTowardsStepsThenArrives) {
  const glm::vec3 target{3, 0, 0};
  glm::vec3 v{0, 0, 1};
  // Angle and length have separate limits: this step turns 45 of 90 degrees and grows from 1 to
  // 1.5.
  v = RotateTowards(v, target, 45 * kDeg2Rad, 0.5f);
  EXPECT_NEAR(Angle(v, target), 45, 1e-3f);
  EXPECT_NEAR(glm::length(v), 1.5f, 1e-5f);
  // The turn is finished after one more step, but the length needs three steps of 0.5 to reach 3.
  // The remaining steps check that it stays there exactly.
  for (int i = 0; i < 10; ++i) v = RotateTowards(v, target, 45 * kDeg2Rad, 0.5f);
  EXPECT_EQ(v, target);
}

TEST(MathVector, SmoothDampConvergesWithoutPassingTarget) {
  const glm::vec3 target{4, -2, 8};
  glm::vec3 value{0, 0, 0}, velocity{0, 0, 0};
  for (int i = 0; i < 300; ++i) {
    value = SmoothDamp(value, target, velocity, 0.25f, 0.02f);
    // The dot product is the distance left along the line to the target, scaled by the target's
    // length. A negative value would mean it went past; the small slack is for rounding.
    ASSERT_GE(glm::dot(target - value, target), -1e-4f) << "step " << i;
  }
  ExpectVecNear(value, target, 1e-3f);

  // The speed cap limits the first step to the scalar case's reach along the line.
  velocity = glm::vec3(0);
  // The cap must limit the length of the whole vector, so moving along x alone gives the same
  // number as the scalar version.
  const glm::vec3 step = SmoothDamp(glm::vec3(0), glm::vec3(10, 0, 0), velocity, 1, 1, 0.1f);
  ExpectVecNear(step, {0.0172634f, 0, 0}, 1e-6f);
}

}  // namespace
}  // namespace sky
