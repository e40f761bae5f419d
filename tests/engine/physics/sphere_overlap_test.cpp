/*
 * Compares the sphere overlap test with a table of spheres, boxes and capsules placed near the
 * edge of contact, where a small slip in the geometry flips the answer. Shape builds the collider,
 * the table row adds its pose and the probing sphere, and a single parameterised test checks the
 * result.
 */
#include "engine/physics/sphere_overlap.h"

#include <gtest/gtest.h>

#include "engine/math/quaternion_math.h"

namespace sky {
namespace {

struct OverlapCase {
  const char* name;
  ColliderShape shape;
  ShapePose pose;
  glm::vec3 center;
  float radius;
  bool touches;
};

// The table reads size by kind: x is a sphere's radius, a box takes half extents, and a capsule
// takes its radius from x and half its inner segment from y.
ColliderShape Shape(ColliderShape::Kind kind, glm::vec3 size, int axis = 1) {
  ColliderShape s;
  s.kind = kind;
  s.size = size;
  s.axis = axis;
  return s;
}

class SphereOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(SphereOverlap, MatchesTheGeometry) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(SphereOverlapsShape(c.center, c.radius, c.shape, c.pose), c.touches);
}

using K = ColliderShape::Kind;
// The roll lays a Y capsule along X, so a sphere at y = 2 that touched the upright tip at 1.5 now
// misses.
const glm::quat kYaw45 = Euler({0, 45, 0});
const glm::quat kRoll90 = Euler({0, 0, 90});

// The turned unit box reaches 1.414 along x, past the 1.3 that the sphere at 1.5 comes down to.
// Towards (1.1, 0, 1.1), 1.556 away, it shows a face at 1, which leaves a gap of 0.556 against a
// radius of 0.4.
INSTANTIATE_TEST_SUITE_P(
    Physics, SphereOverlap,
    ::testing::Values(
        OverlapCase{"SphereJustTouching", Shape(K::Sphere, {1, 0, 0}), {{5, 0, 0}}, {3, 0, 0}, 1, true},
        OverlapCase{"SphereApart", Shape(K::Sphere, {1, 0, 0}), {{5, 0, 0}}, {2.9f, 0, 0}, 1, false},
        OverlapCase{"BoxFace", Shape(K::Box, {1, 2, 3}), {}, {0, 0, 3.5f}, 0.6f, true},
        OverlapCase{"BoxCornerGap", Shape(K::Box, {1, 1, 1}), {}, {1.5f, 1.5f, 0}, 0.6f, false},
        OverlapCase{"RotatedBoxCornerReaches", Shape(K::Box, {1, 1, 1}), {{0, 0, 0}, kYaw45}, {1.5f, 0, 0}, 0.2f, true},
        OverlapCase{"RotatedBoxFaceMisses", Shape(K::Box, {1, 1, 1}), {{0, 0, 0}, kYaw45}, {1.1f, 0, 1.1f}, 0.4f, false},
        OverlapCase{"CapsuleCapTip", Shape(K::Capsule, {0.5f, 1, 0}), {}, {0, 2, 0}, 0.55f, true},
        OverlapCase{"CapsuleBesideItsSegment", Shape(K::Capsule, {0.5f, 1, 0}), {}, {1, 0.9f, 0}, 0.45f, false},
        OverlapCase{"CapsuleAlongX", Shape(K::Capsule, {0.5f, 1, 0}, 0), {}, {2, 0, 0}, 0.55f, true},
        OverlapCase{"CapsuleTurnedOnItsSide", Shape(K::Capsule, {0.5f, 1, 0}), {{0, 0, 0}, kRoll90}, {0, 2, 0}, 0.55f, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sky
