#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "physics_fixture.h"

namespace sky::test {
namespace {

// Two unit spheres, "a" made first, overlapping; then "b" is moved away.
struct PairCase {
  const char* name;
  bool aTrigger, aBody, bTrigger, bBody;
  int aLayer, bLayer;
  Lines began, ended;
};

class PairCases : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairCases, BeginOnceWhileTouchingAndEndOnSeparation) {
  const PairCase& c = GetParam();
  Ball("a", {0, 0, 0}, c.aTrigger, c.aBody, 0.5f, c.aLayer);
  SphereCollider* b = Ball("b", {0.8f, 0, 0}, c.bTrigger, c.bBody, 0.5f, c.bLayer);
  Step();
  EXPECT_EQ(Take(), c.began);
  Step();
  Step();
  EXPECT_EQ(Take(), Lines{}) << "a contact begins once";
  b->transform().SetPosition({1.2f, 0, 0});
  Step();
  EXPECT_EQ(Take(), c.ended);
  Step();
  EXPECT_EQ(Take(), Lines{});
}

const Lines kTriggerBegan{"a TriggerEnter b", "b TriggerEnter a"};
const Lines kTriggerEnded{"a TriggerExit b", "b TriggerExit a"};
const Lines kSolidBegan{"a CollisionEnter b", "b CollisionEnter a"};
const Lines kSolidEnded{"a CollisionExit b", "b CollisionExit a"};

INSTANTIATE_TEST_SUITE_P(
    Physics, PairCases,
    ::testing::Values(
        PairCase{"TriggerMeetsBody", true, false, false, true, 0, 0, kTriggerBegan, kTriggerEnded},
        PairCase{"BodyMeetsTrigger", false, true, true, false, 0, 0, kTriggerBegan, kTriggerEnded},
        PairCase{"TwoTriggersOneBody", true, true, true, false, 0, 0, kTriggerBegan, kTriggerEnded},
        PairCase{"SolidBodyMeetsStaticSolid", false, true, false, false, 0, 0, kSolidBegan, kSolidEnded},
        PairCase{"TwoSolidBodies", false, true, false, true, 0, 0, kSolidBegan, kSolidEnded},
        PairCase{"TwoStaticSolids", false, false, false, false, 0, 0, {}, {}},
        PairCase{"StaticTriggerAndStaticSolid", true, false, false, false, 0, 0, {}, {}},
        PairCase{"LayersThatTouch", true, false, false, true, 1, 2, kTriggerBegan, kTriggerEnded},
        PairCase{"LayersThatIgnoreEachOther", true, false, false, true, 2, 2, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every way a contact can end early reports the end once, to the side that remains.
struct EndCase {
  const char* name;
  void (*end)(World&, SphereCollider& body);
  bool atOnce;  // reported from the call itself, not at the next step
};

class EarlyEnds : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EarlyEnds, TheOtherSideHearsTheEndOnce) {
  const EndCase& c = GetParam();
  Ball("zone", {0, 0, 0}, true);
  SphereCollider* body = Ball("unit", {0.5f, 0, 0}, false, true);
  Step();
  ASSERT_EQ(Take(), (Lines{"zone TriggerEnter unit", "unit TriggerEnter zone"}));
  c.end(*world, *body);
  if (!c.atOnce) Step();
  Lines ended = Take();
  ASSERT_FALSE(ended.empty());
  EXPECT_EQ(ended.front(), "zone TriggerExit unit");
  EXPECT_EQ(std::count(ended.begin(), ended.end(), "zone TriggerExit unit"), 1);
  Step();
  Step();
  EXPECT_EQ(Take(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    Physics, EarlyEnds,
    ::testing::Values(
        EndCase{"ColliderSwitchedOff", [](World&, SphereCollider& c) { c.SetEnabled(false); }, true},
        EndCase{"ObjectDeactivated", [](World&, SphereCollider& c) { c.gameObject().SetActive(false); }, true},
        EndCase{"ObjectDestroyedAtFrameEnd", [](World& w, SphereCollider& c) { w.Destroy(&c.gameObject()); }, false},
        EndCase{"ObjectDestroyedNow", [](World& w, SphereCollider& c) { w.DestroyImmediate(&c.gameObject()); }, true},
        EndCase{"ColliderDestroyedNow", [](World& w, SphereCollider& c) { w.DestroyImmediate(&c); }, true},
        EndCase{"LayerChangedToOneIgnored", [](World&, SphereCollider& c) {
                  Physics::IgnoreLayerCollision(0, 1);
                  c.gameObject().SetLayer(1);
                }, false},
        EndCase{"LayersIgnoredAtRunTime", [](World&, SphereCollider&) { Physics::IgnoreLayerCollision(0, 0); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A collider made between two others it touches is the later side of one pair and the earlier
// of the other: switching it off ends both, and leaves the pair it is not in alone.
TEST_F(PhysicsTest, SwitchingOffEndsEveryContactOfTheColliderWhicheverSideItIs) {
  Ball("old", {-0.6f, 0, 0}, true);
  SphereCollider* middle = Ball("mid", {0, 0, 0}, false, true);
  Ball("new", {0.6f, 0, 0}, true);
  Ball("far", {-1.1f, 0, 0.3f}, false, true);  // touches "old" only
  Step();
  Take();
  middle->SetEnabled(false);
  Lines ended = Take();
  std::sort(ended.begin(), ended.end());
  EXPECT_EQ(ended, (Lines{"mid TriggerExit new", "mid TriggerExit old", "new TriggerExit mid", "old TriggerExit mid"}));
  Step();
  EXPECT_EQ(Take(), Lines{}) << "old and far still touch";
}

TEST_F(PhysicsTest, SwitchingOffEndsTheContactsInTheOrderOfTheOtherSides) {
  // The unit is made last: it is the second side of each of its pairs.
  for (const char* name : {"z0", "z1", "z2"}) Ball(name, {0, 0, 0}, true);
  SphereCollider* unit = Ball("unit", {0.2f, 0, 0}, false, true);
  Step();
  Take();
  unit->SetEnabled(false);
  EXPECT_EQ(Take(), (Lines{"z0 TriggerExit unit", "unit TriggerExit z0", "z1 TriggerExit unit", "unit TriggerExit z1",
                           "z2 TriggerExit unit", "unit TriggerExit z2"}));
}

TEST_F(PhysicsTest, SwitchedOffColliderMeetsAgainWhenSwitchedOn) {
  Ball("zone", {0, 0, 0}, true);
  SphereCollider* body = Ball("unit", {0.5f, 0, 0}, false, true);
  Step();
  body->SetEnabled(false);
  Take();
  Step();
  EXPECT_EQ(Take(), Lines{}) << "a switched-off collider touches nothing";
  body->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Lines{"zone TriggerEnter unit", "unit TriggerEnter zone"}));
}

TEST_F(PhysicsTest, MessagesReachSwitchedOffComponentsAndTheBodyObject) {
  // The body sits on the parent; the collider on a child. Both objects hear the contact,
  // including a ContactLog that is switched off.
  GameObject* plane = Make("plane");
  plane->AddComponent<Rigidbody>();
  plane->AddComponent<ContactLog>()->SetEnabled(false);
  GameObject* hull = Make("hull", &plane->transform());
  hull->AddComponent<SphereCollider>();
  hull->AddComponent<ContactLog>();
  Ball("cloud", {0.5f, 0, 0}, true);
  Step();
  EXPECT_EQ(Take(), (Lines{"hull TriggerEnter cloud", "plane TriggerEnter cloud", "cloud TriggerEnter hull"}));
  EXPECT_EQ(hull->GetComponent<SphereCollider>()->attachedRigidbody(), plane->GetComponent<Rigidbody>());
}

// Destroys the object of whatever it meets first, at once.
class DestroyOnContact : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { other.world().DestroyImmediate(&other.gameObject()); }
};

TEST_F(PhysicsTest, AMessageNamingWhatAnEarlierCallbackDestroyedIsDropped) {
  SphereCollider* mine = Ball("mine", {0, 0, 0}, true);
  Ball("first", {0.5f, 0, 0}, false, true);
  Ball("second", {-0.5f, 0, 0}, false, true);
  mine->gameObject().AddComponent<DestroyOnContact>();
  Step();
  // Each unit is destroyed during the mine's callback, which ends that contact at once; the
  // unit's own message, still buffered, is dropped rather than sent to a destroyed object.
  EXPECT_EQ(Take(), (Lines{"mine TriggerEnter first", "mine TriggerExit first", "mine TriggerEnter second",
                           "mine TriggerExit second"}));
  EXPECT_EQ(world->objectCount(), 1u);
  Step();
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(PhysicsTest, MovedBodyMeetsATriggerItCrossesInOneStep) {
  Ball("gate", {0, 0, 0}, true, false, 0.25f);
  SphereCollider* shell = Ball("shell", {-5, 0, 0}, false, true, 0.25f);
  Rigidbody* body = shell->attachedRigidbody();
  body->MovePosition({5, 0, 0});
  EXPECT_EQ(body->position(), glm::vec3(-5, 0, 0)) << "the move waits for the fixed step";
  Step();
  EXPECT_EQ(body->position(), glm::vec3(5, 0, 0));
  EXPECT_EQ(Take(), (Lines{"gate TriggerEnter shell", "shell TriggerEnter gate"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"gate TriggerExit shell", "shell TriggerExit gate"}));
}

TEST_F(PhysicsTest, ASweepMeetsATriggerWhereItWasLastMoved) {
  SphereCollider* gate = Ball("gate", {0, 0, 3}, true, false, 0.25f);
  SphereCollider* shell = Ball("shell", {-5, 0, 0}, false, true, 0.25f);
  Step();
  gate->transform().SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(Take(), Lines{});
  shell->attachedRigidbody()->MovePosition({5, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"gate TriggerEnter shell", "shell TriggerEnter gate"}));
}

TEST_F(PhysicsTest, PlacingABodyDirectlyDoesNotSweep) {
  Ball("gate", {0, 0, 0}, true, false, 0.25f);
  SphereCollider* shell = Ball("shell", {-5, 0, 0}, false, true, 0.25f);
  Step();
  shell->transform().SetPosition({5, 0, 0});  // a placement (a pooled unit at its spawn point)
  Step();
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(PhysicsTest, ACrowdBeyondThePooledPairsStillTouches) {
  // 40 zones and 40 bodies on one spot: 1,600 zone pairs and 780 between the bodies, more
  // than the backend keeps pooled.
  constexpr int kSide = 40;
  const auto count = [](const Lines& lines, const char* what) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  std::vector<GameObject*> bodies;
  for (int i = 0; i < kSide; ++i) {
    Ball("zone" + std::to_string(i), {0, 0, 0}, true);
    bodies.push_back(&Ball("unit" + std::to_string(i), {0.1f, 0, 0}, false, true)->gameObject());
  }
  Step();
  const Lines began = Take();
  EXPECT_EQ(count(began, " TriggerEnter "), 2 * kSide * kSide);
  EXPECT_EQ(count(began, " CollisionEnter "), kSide * (kSide - 1));
  for (int i = 0; i < kSide; ++i) bodies[size_t(i)]->transform().SetPosition({50.0f + 5.0f * float(i), 0, 0});
  Step();
  const Lines ended = Take();
  EXPECT_EQ(count(ended, " TriggerExit "), 2 * kSide * kSide);
  EXPECT_EQ(count(ended, " CollisionExit "), kSide * (kSide - 1));
}

// Two spheres meet by their centres and radii, not by their boxes (which reach a little
// further): a radius that changes is what the next step tests, and the point lies halfway
// between the two surfaces.
TEST_F(PhysicsTest, SpheresMeetByTheirCurrentRadiiAtTheMiddleOfTheOverlap) {
  struct Probe : Component {
    std::vector<glm::vec3> points;
    void OnCollisionEnter(const Collision& c) override { points.push_back(c.point); }
  };
  TypeRegistry::Global().Register<Probe>("SpherePointProbe");
  Ball("a", {0, 0, 0}, false, false, 0.5f);
  SphereCollider* b = Ball("b", {1.2f, 0, 0}, false, true, 0.2f);
  auto* probe = b->gameObject().AddComponent<Probe>();
  Step();
  EXPECT_EQ(Take(), Lines{});
  b->radius = 0.8f;
  Step();
  EXPECT_EQ(Take(), kSolidBegan);
  ASSERT_EQ(probe->points.size(), 1u);
  // Surfaces at x = 0.5 (a) and 0.4 (b): the middle is 0.45.
  EXPECT_NEAR(probe->points[0].x, 0.45f, 1e-5f);
  EXPECT_NEAR(probe->points[0].y, 0, 1e-6f);
  // 0.69 + 0.5 falls short of 1.2 while the boxes (each 0.02 wider) still overlap.
  b->radius = 0.69f;
  Step();
  EXPECT_EQ(Take(), kSolidEnded);
}

TEST_F(PhysicsTest, PhysicsWorldGoesWithItsLastCollider) {
  SphereCollider* c = Ball("a", {0, 0, 0});
  ASSERT_NE(PhysicsWorld::Find(*world), nullptr);
  world->DestroyImmediate(&c->gameObject());
  EXPECT_EQ(PhysicsWorld::Find(*world), nullptr);
  Ball("b", {0, 0, 0});
  EXPECT_EQ(PhysicsWorld::For(*world).colliderCount(), 1u);
  Step();
}

}  // namespace
}  // namespace sky::test
