/*
 * Checks sphere queries against small scenes of ball colliders: which ones come back, in what
 * order, and how up to date their poses are. The tests place balls through the fixture, query into
 * a fixed buffer, and compare either the count or the object names in order. The later tests move,
 * scale or reparent objects and query again, so the result depends on whether a step, an explicit
 * sync or the query itself has picked up the change.
 */
#include <gtest/gtest.h>

#include <array>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/capsule_collider.h"
#include "physics_fixture.h"

namespace sky::test {
namespace {

// Reads just the first n slots, the count the query returned; n must not exceed the buffer's 8.
std::vector<std::string> Names(const std::array<Collider*, 8>& buffer, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(buffer[size_t(i)]->gameObject().name());
  return out;
}

TEST_F(PhysicsTest, OverlapSphereListsNearestFirstAndStopsAtTheBuffer) {
  // Made out of distance order, on two layers; one switched off.
  Ball("a3", {3, 0, 0}, false, false, 0.5f, 1);
  Ball("b1", {0, 0, 1}, false, false, 0.5f, 2);
  // A trigger, yet expected in the results like the solid balls. It ties with "a1tie" and "b1" at
  // distance 1, and ties come out in the order the balls were made.
  Ball("a1", {-1, 0, 0}, true, false, 0.5f, 1);
  Ball("a2", {0, 2, 0}, false, false, 0.5f, 1);
  Ball("a1tie", {1, 0, 0}, false, false, 0.5f, 1);
  Ball("off", {0, 0, 0}, false, false, 0.5f, 1)->SetEnabled(false);
  Ball("far", {9, 0, 0}, false, false, 0.5f, 1);
  std::array<Collider*, 8> buffer{};
  const uint32_t a = 1u << 1;

  int n = Physics::OverlapSphere({0, 0, 0}, 4, a, buffer);
  EXPECT_EQ(Names(buffer, n), (Lines{"a1", "a1tie", "a2", "a3"}));

  n = Physics::OverlapSphere({0, 0, 0}, 4, a, std::span<Collider*>(buffer.data(), 2));
  EXPECT_EQ(Names(buffer, n), (Lines{"a1", "a1tie"}));

  n = Physics::OverlapSphere({0, 0, 0}, 4, Physics::kAllLayers, buffer);
  EXPECT_EQ(Names(buffer, n), (Lines{"b1", "a1", "a1tie", "a2", "a3"}));

  // The nearest enabled balls on this layer have their surface at 1 - 0.5 = 0.5, beyond 0.4. "off"
  // surrounds the centre and would be hit if it were enabled.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.4f, a, buffer), 0) << "nothing within reach of a small sphere";
}

// A filtered query is the plain list filtered afterwards: with room for all, and when the
// buffer is short (it takes the nearest of all that touch, kept or not, then filters).
TEST_F(PhysicsTest, AFilteredOverlapIsThePlainListFiltered) {
  // Nearest first, with ties in the order made: skip0 (0.5), keep1 and skip1 (1), keep2 (2), keep3
  // and skip3 (3).
  Ball("skip0", {0, 0, 0.5f});
  Ball("keep1", {-1, 0, 0});
  Ball("skip1", {1, 0, 0});
  Ball("keep2", {0, 2, 0});
  Ball("keep3", {3, 0, 0});
  Ball("skip3", {0, 0, 3});
  std::array<Collider*, 8> buffer{};
  auto kept = [](const GameObject& go) { return go.name().rfind("keep", 0) == 0; };
  struct Case {
    size_t room;
    Lines names;
  };
  // Room for 4 takes skip0, keep1, skip1 and keep2, and the filter leaves two. Room for 1 takes
  // skip0 alone, so nothing is left although three balls would pass the filter.
  for (const Case& c : {Case{8, {"keep1", "keep2", "keep3"}}, Case{4, {"keep1", "keep2"}}, Case{2, {"keep1"}},
                        Case{1, {}}}) {
    const int n = Physics::OverlapSphere({0, 0, 0}, 4, Physics::kAllLayers, std::span<Collider*>(buffer.data(), c.room), kept);
    EXPECT_EQ(Names(buffer, n), c.names) << "room for " << c.room;
  }
}

TEST_F(PhysicsTest, QueriesSeeMovedTransformsOnlyWhenSyncedOrAutoSynced) {
  SphereCollider* c = Ball("unit", {0, 0, 0});
  Step();
  c->transform().SetPosition({10, 0, 0});
  std::array<Collider*, 8> buffer{};

  Physics::SetAutoSyncTransforms(false);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, Physics::kAllLayers, buffer), 1) << "still where the last step saw it";
  EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 1, Physics::kAllLayers, buffer), 0);
  Physics::SyncTransforms();
  EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 1, Physics::kAllLayers, buffer), 1);

  c->transform().SetPosition({20, 0, 0});
  // Auto-sync is still off here, so only the step can have carried the move to the query.
  Step();
  EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 1, Physics::kAllLayers, buffer), 1) << "every step syncs";

  Physics::SetAutoSyncTransforms(true);
  c->transform().SetPosition({30, 0, 0});
  EXPECT_EQ(Physics::OverlapSphere({30, 0, 0}, 1, Physics::kAllLayers, buffer), 1);
}

TEST_F(PhysicsTest, ShapesFollowTheirFieldsAndTheObjectScale) {
  SphereCollider* c = Ball("puff", {0, 0, 0});
  std::array<Collider*, 8> buffer{};
  auto hits = [&](glm::vec3 at) { return Physics::OverlapSphere(at, 0.01f, Physics::kAllLayers, buffer); };
  EXPECT_EQ(hits({0.9f, 0, 0}), 0);
  c->transform().SetLocalScale(glm::vec3(2));
  EXPECT_EQ(hits({0.9f, 0, 0}), 1) << "radius 0.5 at scale 2";
  // World radius is now 0.25 * 2 = 0.5 around y = 6, so the probe at 6.4 is inside and the one
  // near the origin misses.
  c->radius = 0.25f;
  c->center = {0, 3, 0};  // in local space: 6 units up at scale 2
  EXPECT_EQ(hits({0.9f, 0, 0}), 0);
  EXPECT_EQ(hits({0, 6.4f, 0}), 1);
}

// Most colliders stand still between steps and are not posed again; a change anywhere above
// one (a parent moved, turned or scaled, a new parent) must still reach it.
TEST_F(PhysicsTest, ACollidersPoseFollowsEveryChangeAboveIt) {
  GameObject* root = Make("root");
  GameObject* arm = Make("arm", &root->transform());
  SphereCollider* c = Ball("tip", {0, 0, 0});
  c->transform().SetParent(&arm->transform(), false);
  c->transform().SetLocalPosition({2, 0, 0});
  std::array<Collider*, 8> buffer{};
  auto at = [&](glm::vec3 p) {
    Step();  // queries read what the last step synced
    // With auto-sync on, the query could pick up the move itself and hide a step that failed to
    // pose the collider again.
    Physics::SetAutoSyncTransforms(false);
    const int n = Physics::OverlapSphere(p, 0.1f, Physics::kAllLayers, buffer);
    Physics::SetAutoSyncTransforms(true);
    return n;
  };
  ASSERT_EQ(at({2, 0, 0}), 1);
  EXPECT_EQ(at({2, 0, 0}), 1) << "a step with nothing moved keeps it where it was";

  root->transform().SetPosition({0, 0, 10});
  EXPECT_EQ(at({2, 0, 10}), 1) << "the grandparent moved";
  // A quarter turn about y takes local +x to -z, so the tip lies at z = 10 - 2 = 8.
  arm->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  EXPECT_EQ(at({0, 0, 8}), 1) << "the parent turned";
  // The offset doubles to 4, giving z = 6, and the radius grows to 1, so the ball ends at z = 7
  // and no longer reaches 8.
  arm->transform().SetLocalScale(glm::vec3(2));
  EXPECT_EQ(at({0, 0, 6}), 1) << "the parent grew";
  EXPECT_EQ(at({0, 0, 8}), 0);
  c->transform().SetLocalPosition({3, 0, 0});
  arm->transform().SetLocalScale(glm::vec3(1));
  EXPECT_EQ(at({0, 0, 7}), 1) << "the tip moved, then its parent, between two steps";
  root->transform().SetPosition({0, 0, 20});
  root->transform().SetPosition({0, 0, 30});
  EXPECT_EQ(at({0, 0, 27}), 1) << "the grandparent moved twice between two steps";
  root->transform().SetPosition({0, 0, 40});
  EXPECT_EQ(at({0, 0, 37}), 1) << "and again after a step";
  c->transform().SetLocalPosition({2, 0, 0});

  GameObject* other = Make("other");
  other->transform().SetPosition({-5, 0, 0});
  // Settles the tip's and the new parent's own moves first, leaving the change of parent as the
  // only thing the next step has to notice.
  Step();
  // Passing false keeps the local position (2, 0, 0), which under a parent at x = -5 gives x = -3.
  c->transform().SetParent(&other->transform(), false);
  EXPECT_EQ(at({-3, 0, 0}), 1) << "a new parent";
}

}  // namespace
}  // namespace sky::test
