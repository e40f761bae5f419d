/*
 * Checks that box, capsule, sphere and mesh colliders meet a body's sphere when the geometry says
 * so, and that edits to them reach the next physics step. One parameterised suite puts a small
 * probe just inside and just outside each shape; another changes one field of a zone that has
 * stood still. Contacts are logged as text lines, and a test compares those that came since it
 * last took them. The remaining tests cover mesh edits, clones and which body a collider belongs
 * to.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/math/quaternion_math.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "physics_fixture.h"

namespace sky::test {
namespace {

// A flat 4 x 4 square in its object's XZ plane, two triangles.
const Mesh* Square() {
  // Built once and kept for the whole run, so the returned pointer stays valid for colliders that
  // store it.
  static const Mesh square = [] {
    Mesh m;
    m.positions = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    // The triangles share the diagonal from (-2, -2) to (2, 2) in x and z, so the concave case's
    // probe at x = z = 1 sits right over their common edge.
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
  }();
  return &square;
}

// Each kind of collider, as a trigger at the origin, against a body's sphere of radius 0.25
// placed just inside and just outside its surface.
struct ShapeCase {
  const char* name;
  void (*make)(GameObject&);
  glm::vec3 inside, outside;
};

class ColliderShapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ColliderShapes, MeetABodyOnlyWhenTheyTouch) {
  const ShapeCase& c = GetParam();
  GameObject* zone = Make("zone");
  c.make(*zone);
  zone->AddComponent<ContactLog>();
  SphereCollider* probe = Ball("probe", c.inside, false, true, 0.25f);
  Step();
  EXPECT_EQ(Take(), (Lines{"zone TriggerEnter probe", "probe TriggerEnter zone"}));
  std::array<Collider*, 4> buffer{};
  // The zone and the probe itself both count, hence 2, so triggers are included in the query. The
  // buffer has four slots, which leaves room for a wrong extra hit to show.
  EXPECT_EQ(Physics::OverlapSphere(c.inside, 0.25f, Physics::kAllLayers, buffer), 2);
  probe->transform().SetPosition(c.outside);
  Step();
  EXPECT_EQ(Take(), (Lines{"zone TriggerExit probe", "probe TriggerExit zone"}));
  EXPECT_EQ(Physics::OverlapSphere(c.outside, 0.25f, Physics::kAllLayers, buffer), 1) << "only the probe itself";
}

// The other way round: the probe comes in after its first step and leaves again, its box
// meeting the shape's all along, so the shape's test must take the probe's latest pose.
TEST_P(ColliderShapes, MeetASphereThatMovesInAndOut) {
  const ShapeCase& c = GetParam();
  GameObject* zone = Make("zone");
  c.make(*zone);
  zone->AddComponent<ContactLog>();
  SphereCollider* probe = Ball("probe", c.outside, false, true, 0.25f);
  Step();
  EXPECT_EQ(Take(), Lines{});
  probe->transform().SetPosition(c.inside);
  Step();
  EXPECT_EQ(Take(), (Lines{"zone TriggerEnter probe", "probe TriggerEnter zone"}));
  probe->transform().SetPosition(c.outside);
  Step();
  EXPECT_EQ(Take(), (Lines{"zone TriggerExit probe", "probe TriggerExit zone"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ColliderShapes,
    ::testing::Values(
        ShapeCase{"Box",
                  [](GameObject& go) {
                    auto* b = go.AddComponent<BoxCollider>();
                    // Half the depth is 3, and the probe's radius puts the limit at z = 3.25: 3.2
                    // touches, 3.3 does not.
                    b->size = {2, 4, 6};
                    b->isTrigger = true;
                  },
                  {0, 0, 3.2f}, {0, 0, 3.3f}},
        ShapeCase{"BoxTurnedAndScaled",
                  [](GameObject& go) {
                    go.transform().SetRotation(Euler({0, 90, 0}));  // local Z now along world X
                    // A depth of 1 scaled by 2 gives a half-extent of 1, which the turn lays along
                    // world X. With the probe's radius the limit is 1.25; without the scale it
                    // would be 0.75 and the inside probe would miss.
                    go.transform().SetLocalScale({1, 1, 2});
                    auto* b = go.AddComponent<BoxCollider>();
                    b->size = {1, 1, 1};
                    b->isTrigger = true;
                  },
                  {1.2f, 0, 0}, {1.3f, 0, 0}},
        ShapeCase{"CapsuleAlongX",
                  [](GameObject& go) {
                    auto* cap = go.AddComponent<CapsuleCollider>();
                    cap->radius = 0.5f;
                    // The height includes the round ends: half of 3 plus the probe's 0.25 puts the
                    // limit at 1.75. Caps added on top would move it to 2.25.
                    cap->height = 3;
                    cap->direction = CapsuleCollider::Direction::X;
                    cap->isTrigger = true;
                  },
                  {1.7f, 0, 0}, {1.8f, 0, 0}},
        ShapeCase{"SphereWithCentre",
                  [](GameObject& go) {
                    auto* s = go.AddComponent<SphereCollider>();
                    // Centre 2, default radius 0.5 and the probe's 0.25 put the limit at y = 2.75.
                    s->center = {0, 2, 0};
                    s->isTrigger = true;
                  },
                  {0, 2.7f, 0}, {0, 2.8f, 0}},
        ShapeCase{"ConcaveMesh",
                  [](GameObject& go) {
                    auto* m = go.AddComponent<MeshCollider>();
                    m->sharedMesh = Square();
                    m->isTrigger = true;
                  },
                  {1, 0.2f, 1}, {1, 0.3f, 1}},
        ShapeCase{"ConvexMesh",
                  [](GameObject& go) {
                    auto* m = go.AddComponent<MeshCollider>();
                    // The hull of the flat square ends at x = 2. The probe lies in its plane, 0.1
                    // beyond that edge for the hit and 0.35 beyond it for the miss.
                    m->convex = true;
                    m->sharedMesh = Square();
                    m->isTrigger = true;
                  },
                  {2.1f, 0, 0}, {2.35f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A trigger zone at the origin that has stood still for a few steps, then has one field
// changed by code: the next step must see it, whichever of the shape's numbers it is.
struct FieldCase {
  const char* name;
  Collider* (*make)(GameObject&);
  // Takes the base type, so a change that casts down must be paired with a make that returns that
  // very type.
  void (*change)(Collider&);
  glm::vec3 probe;  // outside the zone until the change
};

class StillColliderFields : public PhysicsTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(StillColliderFields, ReachTheNextStep) {
  const FieldCase& c = GetParam();
  GameObject* zone = Make("zone");
  Collider* collider = c.make(*zone);
  collider->isTrigger = true;
  zone->AddComponent<ContactLog>();
  Ball("probe", c.probe, false, true, 0.25f);
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(Take(), Lines{});
  // Each change writes plain fields with no call to announce it, so the step has to pick up the
  // new value by itself.
  c.change(*collider);
  Step();
  EXPECT_EQ(Take(), (Lines{"zone TriggerEnter probe", "probe TriggerEnter zone"}));
}

Collider* UnitSphere(GameObject& go) { return go.AddComponent<SphereCollider>(); }
Collider* UnitBox(GameObject& go) { return go.AddComponent<BoxCollider>(); }
Collider* UprightCapsule(GameObject& go) { return go.AddComponent<CapsuleCollider>(); }  // 0.5 x 2 along Y

// Each probe lies between the zone's old reach and its new one. For the capsule's height, the top
// goes from 1 to 2, so with the probe's 0.25 the limit along Y moves from 1.25 to 2.25, past the
// probe at 1.6. For its direction, the limit along X grows from 0.75 to 1.25, past 1.1. The
// closing lambda names each test after its case, so case names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Physics, StillColliderFields,
    ::testing::Values(
        FieldCase{"SphereRadius", UnitSphere, [](Collider& c) { static_cast<SphereCollider&>(c).radius = 2; },
                  {1.5f, 0, 0}},
        FieldCase{"SphereCentreAlongZ", UnitSphere, [](Collider& c) { c.center = {0, 0, 1}; }, {0, 0, 1.5f}},
        FieldCase{"BoxCentreAlongX", UnitBox, [](Collider& c) { c.center = {1, 0, 0}; }, {1.5f, 0, 0}},
        FieldCase{"BoxDepth", UnitBox, [](Collider& c) { static_cast<BoxCollider&>(c).size.z = 4; }, {0, 0, 1.5f}},
        FieldCase{"CapsuleRadius", UprightCapsule, [](Collider& c) { static_cast<CapsuleCollider&>(c).radius = 1; },
                  {0.9f, 0, 0}},
        FieldCase{"CapsuleHeight", UprightCapsule, [](Collider& c) { static_cast<CapsuleCollider&>(c).height = 4; },
                  {0, 1.6f, 0}},
        FieldCase{"CapsuleDirection", UprightCapsule,
                  [](Collider& c) { static_cast<CapsuleCollider&>(c).direction = CapsuleCollider::Direction::X; },
                  {1.1f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MeshColliderFollowsItsMeshAndTheMeshsEdits) {
  GameObject* ground = Make("ground");
  auto* collider = ground->AddComponent<MeshCollider>();
  collider->isTrigger = true;
  ground->AddComponent<ContactLog>();
  Ball("probe", {0, 0, 0}, false, true, 0.25f);
  Step();
  EXPECT_EQ(Take(), Lines{}) << "no mesh, no contact";
  // A copy, since the shared square is const and other tests use it. The collider is given this
  // object's address, so it has to stay alive through the steps below.
  Mesh mesh = *Square();
  collider->sharedMesh = &mesh;
  Step();
  EXPECT_EQ(Take(), (Lines{"ground TriggerEnter probe", "probe TriggerEnter ground"}));
  // This puts the mesh 1 below the probe's centre, beyond its radius of 0.25. The collider's
  // pointer stays the same, so MarkChanged is what announces the edit.
  for (glm::vec3& p : mesh.positions) p.y = -1;
  mesh.MarkChanged();
  Step();
  EXPECT_EQ(Take(), (Lines{"ground TriggerExit probe", "probe TriggerExit ground"}));
}

TEST_F(PhysicsTest, AuthoredCollidersWorkInTheirClones) {
  GameObject* cloud = LoadTree(R"({"name": "cloud", "layer": "A", "components": [
      {"$type": "CapsuleCollider", "isTrigger": true, "radius": 1, "height": 6, "direction": "Z",
       "center": [0, 2, 0]},
      {"$type": "ContactLog"}]})");
  ASSERT_NE(cloud, nullptr);
  world->Instantiate(*cloud);
  // Near the capsule's upper end: touching only if both its direction and its centre were read.
  Ball("probe", {0, 2.9f, 2.2f}, false, true, 0.25f);
  // With radius 1 and height 6 the capsule's core ends at (0, 2, 2), about 0.92 from the probe's
  // centre and within the 1.25 needed. Without the authored centre the distance would be 2.9, and
  // with an upright core 2.2.
  Step();
  EXPECT_EQ(Take(), (Lines{"cloud TriggerEnter probe", "probe TriggerEnter cloud"}));
}

TEST_F(PhysicsTest, CollidersBelongToTheNearestBodyAsBodiesComeAndGo) {
  GameObject* plane = Make("plane");
  GameObject* wing = Make("wing", &plane->transform());
  GameObject* tip = Make("tip", &wing->transform());
  auto* collider = tip->AddComponent<SphereCollider>();
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  // No step runs in this test, so the owner must be right as soon as a body is added or destroyed.
  auto* outer = plane->AddComponent<Rigidbody>();
  EXPECT_EQ(collider->attachedRigidbody(), outer) << "a body added later takes the colliders below it";
  auto* inner = wing->AddComponent<Rigidbody>();
  EXPECT_EQ(collider->attachedRigidbody(), inner) << "the nearest body wins";
  world->DestroyImmediate(inner);
  EXPECT_EQ(collider->attachedRigidbody(), outer) << "the next body up takes over";
  world->DestroyImmediate(outer);
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, PartsOfOneBodyDoNotMeetEachOther) {
  GameObject* plane = Make("plane");
  plane->AddComponent<Rigidbody>();
  plane->AddComponent<ContactLog>();
  plane->AddComponent<SphereCollider>();
  GameObject* wing = Make("wing", &plane->transform());
  // Neither object is given a position, so the two spheres overlap fully, and one is a trigger
  // that would report a contact. Belonging to the same Rigidbody is what keeps the log empty.
  wing->AddComponent<SphereCollider>()->isTrigger = true;
  Step();
  EXPECT_EQ(Take(), Lines{});
}

}  // namespace
}  // namespace sky::test
