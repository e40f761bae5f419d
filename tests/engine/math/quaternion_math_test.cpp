/*
 * Checks rotation building, conversion and blending under the engine's axes: x right, y up, z
 * forward, with angles in degrees. Rotations are mostly compared through the directions they
 * produce or the angle between them, because a quaternion and its negation mean the same rotation.
 * Exact comparison is kept for results that must be one particular value, such as Identity or a
 * reached target. Many tables include zero, parallel or opposite vectors, where the usual formula
 * has no axis to work with.
 */
#include "engine/math/quaternion_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/vector_math.h"

namespace sky {
namespace {

void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Compares by angle, so q and -q count as equal where a component check would fail.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b, float toleranceDegrees = 1e-3f) {
  EXPECT_LT(Angle(a, b), toleranceDegrees);
}

TEST(MathQuaternion, EulerFollowsTheWorldConventions) {
  const float h = std::sqrt(0.5f);
  struct Case {
    glm::vec3 euler, local, world;
  };
  // The two combined cases fix the order as roll, pitch, yaw. For {45, 90, 0}, pitch takes forward
  // to (0, -h, h), then yaw turns z into x and gives (h, -h, 0); the opposite order would give
  // another vector.
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw right
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch down
      {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},   // roll
      {{45, 90, 0}, {0, 0, 1}, {h, -h, 0}},  // pitch before yaw
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // roll before pitch
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
    ExpectVecNear(Euler(c.euler) * c.local, c.world);
  }
  ExpectVecNear(Right(Euler(0, 90, 0)), {0, 0, -1});
  ExpectVecNear(Up(Euler(0, 90, 0)), {0, 1, 0});
}

TEST(MathQuaternion, EulerAnglesRoundTrip) {
  // Every pitch here is within 90 degrees of level, so the same triple must come back.
  const glm::vec3 cases[] = {{0, 0, 0},     {10, 20, 30},  {350, 200, 100}, {80, 359, 1},
                             {300, 45, 270}, {45, 180, 180}, {275, 10, 359.5f}, {0.001f, 0, 0}};
  for (const auto& angles : cases) {
    const glm::vec3 back = EulerAngles(Euler(angles));
    for (int i = 0; i < 3; ++i) {
      // DeltaAngle accepts 359.9999 for 0, while the two checks below still demand the range from
      // 0 up to but not including 360.
      EXPECT_NEAR(DeltaAngle(back[i], angles[i]), 0, 1e-3f) << angles.x << " " << angles.y << " " << angles.z;
      EXPECT_GE(back[i], 0);
      EXPECT_LT(back[i], 360);
    }
  }
}

TEST(MathQuaternion, EulerAnglesRebuildTheSameRotationAnywhere) {
  // Pitch beyond 90 and gimbal lock give other angle triples but the same rotation.
  const glm::vec3 cases[] = {{120, 0, 0}, {90, 30, 0}, {270, 30, 40}, {90, 10, 20}, {200, 300, 50}};
  for (const auto& angles : cases) {
    const glm::quat q = Euler(angles);
    ExpectSameRotation(Euler(EulerAngles(q)), q, 1e-2f);
  }
  // Pitching 120 goes over the top, which equals pitch 60 with yaw and roll both turned by 180.
  ExpectVecNear(EulerAngles(Euler(120, 0, 0)), {60, 180, 180}, 1e-3f);
}

// The heading alone is the very number EulerAngles gives, at gimbal lock and next to it too.
TEST(MathQuaternion, EulerYawIsEulerAnglesY) {
  std::vector<glm::quat> cases = {glm::quat(1, 0, 0, 0), Euler(0, 90, 0), Euler(10, 200, 30), Euler(90, 30, 40),
                                  Euler(270, 30, 40), Euler(89.9999f, 10, 5), Euler(90.0001f, 10, 5),
                                  glm::quat(0.5f, 0.5f, -0.5f, 0.5f), glm::quat(2, 0, 1, 0),  // not unit
                                  glm::quat(0, 0, 0, 0)};
  for (int i = 0; i < 2000; ++i) {
    const float t = float(i);
    // The different frequencies sweep many sign combinations, and most of these quaternions are
    // not unit length.
    cases.push_back(glm::quat(std::sin(t * 1.3f), std::cos(t * 0.7f), std::sin(t * 2.9f + 1), std::cos(t * 0.3f)));
  }
  // The comparison is exact, so EulerYaw and EulerAngles must agree to the last bit; changing the
  // arithmetic in one alone can break this.
  for (const glm::quat& q : cases)
    EXPECT_EQ(EulerYaw(q), EulerAngles(q).y) << q.w << " " << q.x << " " << q.y << " " << q.z;
}

TEST(MathQuaternion, LookRotationGivesAnOrthonormalFrame) {
  struct Case {
    glm::vec3 forward, up;
  };
  // Neither input needs unit length. The last three cases have up parallel or opposite to forward,
  // where their cross product is zero and some other up must be chosen.
  const Case cases[] = {
      {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},   {{1, 1, 1}, {0, 1, 0}}, {{0, -1, 0.01f}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, 2}},  {{0, 0, -3}, {1, 1, 0}},  {{0, 5, 0}, {0, 1, 0}}, {{0, -1, 0}, {0, 1, 0}},
      {{2, 0, 0}, {-4, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z);
    const glm::quat q = LookRotation(c.forward, c.up);
    EXPECT_NEAR(glm::length(q), 1, 1e-5f);
    const glm::vec3 f = Forward(q), u = Up(q), r = Right(q);
    ExpectVecNear(f, glm::normalize(c.forward));
    EXPECT_NEAR(glm::dot(f, u), 0, 1e-5f);
    EXPECT_NEAR(glm::dot(f, r), 0, 1e-5f);
    ExpectVecNear(glm::cross(u, f), r);  // right-handed with right = up x forward
    // Up leans toward the asked up unless forward leaves no freedom.
    if (glm::length(glm::cross(c.forward, c.up)) > 1e-3f) {
      // The best reachable up is the asked one projected onto the plane across forward, and the
      // length of that projection is the cosine between the two.
      EXPECT_NEAR(glm::dot(u, glm::normalize(c.up)), glm::length(ProjectOnPlane(glm::normalize(c.up), f)), 1e-5f);
    }
  }
  ExpectSameRotation(LookRotation({1, 0, 0}), Euler(0, 90, 0));
  // A zero forward names no direction, so the result is the identity.
  EXPECT_EQ(LookRotation({0, 0, 0}), Identity());
}

TEST(MathQuaternion, AngleBetweenRotations) {
  EXPECT_NEAR(Angle(AngleAxis(30, kVecUp), AngleAxis(100, kVecUp)), 70, 1e-3f);
  EXPECT_NEAR(Angle(Identity(), AngleAxis(180, kVecRight)), 180, 1e-3f);
  // The cosine of half this angle rounds to 1 in float, so a plain acos would report 0.
  EXPECT_NEAR(Angle(Identity(), AngleAxis(0.01f, {1, 2, 3})), 0.01f, 1e-4f);
  const glm::quat q = Euler(10, 20, 30);
  EXPECT_EQ(Angle(q, q), 0);
  EXPECT_EQ(Angle(q, -q), 0);
  EXPECT_NEAR(Angle(q, Euler(10, 20, 30) * AngleAxis(25, {0, 1, 1})), 25, 1e-3f);
}

TEST(MathQuaternion, SlerpAndLerpTakeTheShortArc) {
  const glm::quat a = Identity();
  const glm::quat b = AngleAxis(90, kVecUp);
  ExpectSameRotation(Slerp(a, b, 0.5f), AngleAxis(45, kVecUp));
  // -b is the same rotation as b but lies on the far side from a. Without a sign flip the blend
  // would run the 270 degree way round.
  ExpectSameRotation(Slerp(a, -b, 0.5f), AngleAxis(45, kVecUp));
  ExpectSameRotation(Slerp(a, b, 3), b);
  // Unclamped, a factor of 2 continues past b to twice its 90 degrees.
  ExpectSameRotation(SlerpUnclamped(a, b, 2), AngleAxis(180, kVecUp));
  const glm::quat l = Lerp(a, -b, 0.5f);
  // A component-wise midpoint of these two is only about 0.92 long, so Lerp has to normalize.
  EXPECT_NEAR(glm::length(l), 1, 1e-6f);
  ExpectSameRotation(l, AngleAxis(45, kVecUp));
}

TEST(MathQuaternion, RotateTowardsStepsWithoutOvershootAndArrives) {
  const glm::quat to = AngleAxis(100, {1, 1, 0});
  glm::quat q = Identity();
  // Three full steps of 30 leave 10 degrees, and the fourth step covers just that rest.
  const float expected[] = {30, 60, 90, 100};
  for (const float angle : expected) {
    const glm::quat next = RotateTowards(q, to, 30);
    EXPECT_LE(Angle(q, next), 30 + 1e-3f);
    q = next;
    EXPECT_NEAR(Angle(Identity(), q), angle, 1e-3f);
  }
  // Arrival must give the target itself, so that a caller can test for it with ==.
  EXPECT_EQ(q, to);
  EXPECT_EQ(RotateTowards(to, to, 5), to);
}

TEST(MathQuaternion, FromToRotationMapsDirections) {
  // For opposite directions any perpendicular axis is a valid half turn, so the checks look at the
  // mapped direction and the angle, never at the axis.
  const std::pair<glm::vec3, glm::vec3> cases[] = {
      {{0, 0, 1}, {1, 0, 0}}, {{1, 2, 3}, {-3, 0, 1}}, {{0, 0, 1}, {0, 0, -2}}, {{1, 0, 0}, {-1, 0, 0}},
      {{0, 1, 0}, {0, 4, 0}},
  };
  for (const auto& [from, to] : cases) {
    const glm::quat q = FromToRotation(from, to);
    ExpectVecNear(q * glm::normalize(from), glm::normalize(to));
    // The turn is the smallest one: no extra twist about the target direction is allowed.
    EXPECT_NEAR(Angle(Identity(), q), Angle(from, to), 1e-3f);
  }
}

TEST(MathQuaternion, AngleAxisAndInverse) {
  const glm::quat q = AngleAxis(90, {0, 3, 0});
  EXPECT_NEAR(glm::length(q), 1, 1e-6f);
  ExpectVecNear(q * glm::vec3(0, 0, 1), {1, 0, 0});
  ExpectVecNear(Inverse(q) * (q * glm::vec3(1, 2, 3)), {1, 2, 3});
  // A zero axis cannot be normalized, so it yields no rotation instead of NaN.
  EXPECT_EQ(AngleAxis(45, {0, 0, 0}), Identity());
}

}  // namespace
}  // namespace sky
