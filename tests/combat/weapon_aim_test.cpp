/*
 * Checks how a weapon's aim picks a target, turns toward it and reports through HasTarget whether
 * the weapon may fire, along with the plane helper's search that supplies the candidates. Most
 * tests hang a WeaponAim under a plane's weapons container, place targets, step the world one
 * frame and only then call UpdateAim, because the helper rebuilds its list of targets in range
 * during that frame. Two tests skip the aim and question the helper directly, one of them with a
 * hand-filled list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/combat_world.h"
#include "combat/weapon_aim.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion_math.h"
#include "player/plane_controller.h"

namespace sky {
namespace {

// Yaw of a rotation in degrees, (-180, 180], positive from +z toward +x.
float Yaw(const glm::quat& q) {
  // Passing x before z puts zero on +z: a forward of (1, 0, 0) gives 90 and (-1, 0, 0) gives -90.
  // Height is ignored, so pitch has to be checked by other means.
  const glm::vec3 f = Forward(q);
  return std::atan2(f.x, f.z) * kRad2Deg;
}

// A bare aim under a plane's weapons container, driven by hand once per stepped frame.
class WeaponAimTest : public test::CombatWorld {
 protected:
  // Each call overwrites `plane` without destroying the one before, so a test that calls this in a
  // loop must destroy plane.root itself.
  WeaponAim* MakeAim(const AimDef& def, const glm::vec3& planeAt = glm::vec3(0)) {
    plane = MakePlane(planeAt);
    GameObject* handler = Make("Handler", &plane.weapons->transform());
    WeaponAim* aim = handler->AddComponent<WeaponAim>();
    aim->SetAimDef(def);
    return aim;
  }
  // One frame of `dt`, then the aim's update with the list that frame built.
  void AimFrame(WeaponAim* aim, float dt = kFrame) {
    Frames(1, dt);
    aim->UpdateAim();
  }
  Plane plane;
};

TEST_F(WeaponAimTest, ATurnSpeedLimitHoldsAPerfectAimUntilItHasCaughtUp) {
  AimDef def;
  def.aimMaxSpeed = 90;
  def.perfectTarget = true;
  def.aimAutoRadius = 30;
  WeaponAim* aim = MakeAim(def);
  Target({10, 0, 0});  // 90 degrees to the right
  float previous = 0;
  int frames = 0;
  // 90 degrees per second over 1/30 s allows 3 degrees a frame. The bound of 40 leaves slack
  // beyond the expected 30, so an aim that never arrives fails the count below instead of looping
  // forever. Breaking on the thirtieth frame leaves `frames` at 29, hence the + 1.
  for (; frames < 40; ++frames) {
    AimFrame(aim, 1.0f / 30.0f);
    const float yaw = Yaw(aim->transform().rotation());
    EXPECT_LE(yaw - previous, 3.0f + 1e-3f) << "frame " << frames;
    previous = yaw;
    if (aim->HasTarget()) break;
    EXPECT_TRUE(aim->GetTargetObj() != nullptr) << "the target is known before the aim has caught up";
  }
  EXPECT_EQ(frames + 1, 30) << "90 degrees at 3 degrees a frame";
  EXPECT_NEAR(previous, 90, 1e-3f);

  // Without a limit the aim snaps and a found target always lets the weapon fire.
  def.aimMaxSpeed = -1;
  aim->SetAimDef(def);
  Target({-10, 0, 0.01f}, 100, 0.5f);
  Frames(1);
  aim->UpdateAim();
  EXPECT_TRUE(aim->HasTarget());
}

TEST_F(WeaponAimTest, WithNothingInRangeTheNearModeHoldsFireAndLooksTenUnitsAhead) {
  AimDef def;
  def.aimMaxSpeed = -1;
  def.aimAutoRadius = 30;
  WeaponAim* aim = MakeAim(def, {2, 0, 3});
  Target({0, 0, 60});  // beyond the plane's search
  AimFrame(aim);
  EXPECT_FALSE(aim->HasTarget());
  EXPECT_EQ(aim->GetTargetObj(), nullptr);
  // Ten units along +z from the plane at (2, 0, 3). The plane stands off the origin so that a
  // point measured from the world's centre would fail.
  EXPECT_NEAR(glm::distance(aim->GetTargetPos(), glm::vec3(2, 0, 13)), 0, 1e-4f);
}

// The ranking of candidates, on a list filled by hand.
TEST_F(WeaponAimTest, TheNearestTargetIsTheLowestDistanceLessRadiusInsideRangeAndCone) {
  plane = MakePlane();
  struct Case {
    const char* label;
    std::vector<std::pair<glm::vec3, float>> targets;  // position, collision radius
    float maxDist, maxAngle;
    int expected;  // index into targets, -1 for none
  };
  const float rad = 50 * kDeg2Rad;
  // A score is the squared distance less the squared radius, compared with the squared range. In
  // the fourth case the near target scores 36 and the far one 64 - 36 = 28, so the far one wins. A
  // maxAngle of -1 switches the cone off.
  const Case cases[] = {
      {"equal scores keep the first", {{{0, 0, 4}, 0}, {{4, 0, 0}, 0}}, 10, -1, 0},
      {"12 away with radius 5 scores 119, inside 11 (121)", {{{0, 0, 12}, 5}}, 11, -1, 0},
      {"... but not inside 10.9 (118.81)", {{{0, 0, 12}, 5}}, 10.9f, -1, -1},
      {"radius counts squared: the far big one wins", {{{0, 0, 6}, 0}, {{0, 0, 8}, 6}}, 20, -1, 1},
      {"50 degrees off is outside a 45 degree cone", {{{10 * std::sin(rad), 0, 10 * std::cos(rad)}, 0}}, 20, 45, -1},
      {"no cone takes it", {{{10 * std::sin(rad), 0, 10 * std::cos(rad)}, 0}}, 20, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<AimTarget*> made;
    plane.helper->inRangeAis.clear();
    for (const auto& [at, radius] : c.targets) {
      AimTarget* t = Target(at, 100, 0.5f)->GetComponent<AimTarget>();
      // Overrides whatever radius the target was created with, so the scores depend on the table
      // alone.
      t->collisionRadius = radius;
      made.push_back(t);
      plane.helper->inRangeAis.emplace_back(t);
    }
    AimTarget* found = plane.helper->GetNearestTarget(glm::vec3(0), c.maxDist, c.maxAngle, {0, 0, 1});
    EXPECT_EQ(found, c.expected < 0 ? nullptr : made[size_t(c.expected)]);
    for (AimTarget* t : made) world->DestroyImmediate(&t->gameObject());
  }
}

TEST_F(WeaponAimTest, TheRingSearchListsATargetOncePerRingAndStopsAtTwoEntries) {
  plane = MakePlane();
  Damageable* near = Target({0, 0, 3});
  Target({0, 0, 14});  // would come in the third ring
  Frames(1);
  // The target at distance 3 lies within both of the first two rings and fills both places by
  // itself, so the list's size is not a number of distinct targets. ASSERT guards the indexing
  // that follows.
  ASSERT_EQ(plane.helper->inRangeAis.size(), 2u);
  EXPECT_EQ(plane.helper->inRangeAis[0].get(), near->GetComponent<AimTarget>());
  EXPECT_EQ(plane.helper->inRangeAis[1].get(), near->GetComponent<AimTarget>());
  plane.helper->SetFindTarget(false);
  Frames(1);
  EXPECT_TRUE(plane.helper->inRangeAis.empty());
  EXPECT_EQ(plane.helper->GetNearestTarget(glm::vec3(0), 50, -1, {0, 0, 1}), nullptr);
}

TEST_F(WeaponAimTest, TheNearConeIgnoresATargetFiftyDegreesOffButTheRandomModeTakesIt) {
  const float rad = 50 * kDeg2Rad;
  for (AimType type : {AimType::AIM_AUTO_NEAR, AimType::AIM_AUTO_RANDOM_AI}) {
    SCOPED_TRACE(std::string(EnumName(type)));
    AimDef def;
    def.type = type;
    def.aimMaxSpeed = -1;
    def.aimAutoRadius = 30;
    def.aimAutoMaxAngle = 45;
    WeaponAim* aim = MakeAim(def);
    // Ten units away at about (7.66, 0, 6.43). It is the only candidate, so the random mode's draw
    // has one possible outcome and the test stays repeatable.
    Damageable* only = Target({10 * std::sin(rad), 0, 10 * std::cos(rad)});
    AimFrame(aim);
    if (type == AimType::AIM_AUTO_NEAR) {
      EXPECT_FALSE(aim->HasTarget());
    } else {
      EXPECT_TRUE(aim->HasTarget());
      EXPECT_EQ(aim->GetTargetObj(), only->GetComponent<AimTarget>());
      EXPECT_NEAR(Yaw(aim->transform().rotation()), 50, 1e-3f);
    }
    // MakeAim builds a new plane on the next pass, so this plane and its target have to go first,
    // or the second mode would run with leftovers from the first.
    world->DestroyImmediate(plane.root);
    world->DestroyImmediate(&only->gameObject());
  }
}

TEST_F(WeaponAimTest, TheRandomModeWithoutCandidatesStillFiresOnceItsAimHasCaughtUp) {
  AimDef def;
  def.type = AimType::AIM_AUTO_RANDOM_AI;
  def.aimMaxSpeed = -1;
  def.aimAutoRadius = 30;
  def.perfectTarget = true;
  WeaponAim* aim = MakeAim(def);
  AimFrame(aim);
  EXPECT_TRUE(aim->HasTarget()) << "a random heading counts as found";
  EXPECT_EQ(aim->GetTargetObj(), nullptr);
  EXPECT_NEAR(glm::distance(aim->GetTargetPos(), glm::vec3(0)), 10, 1e-4f) << "rndMinDist = rndMaxDist = 10";
  // Heading and point agree.
  const glm::vec3 toPoint = glm::normalize(aim->GetTargetPos());
  EXPECT_NEAR(glm::dot(toPoint, aim->transform().forward()), 1, 1e-4f);
}

TEST_F(WeaponAimTest, TheWobbleSwingsTwentyDegreesEachWayEveryTwoSeconds) {
  AimDef def;
  def.type = AimType::AIM_CONSTANT;
  def.aimMaxSpeed = -1;
  def.aimSpread = true;
  def.aimSpreadAngle = 20;
  // Radians per second: pi makes a full swing take 2 s, which is eight frames of 0.25 s.
  def.aimSpreadSpeed = kPi;
  WeaponAim* aim = MakeAim(def);
  // Frames of 0.25 s: cos(pi t) at t = 0.25, 0.5, ... 2.0.
  float yaws[8];
  for (float& y : yaws) {
    AimFrame(aim, 0.25f);
    y = Yaw(aim->transform().rotation());
  }
  EXPECT_NEAR(yaws[1], 0, 1e-3f);    // t = 0.5
  EXPECT_NEAR(yaws[3], -20, 1e-3f);  // t = 1
  EXPECT_NEAR(yaws[7], 20, 1e-3f);   // t = 2: one period
  // lastRotation holds the heading before the swing is added. Had the swing been stored too, this
  // would read 20, like yaws[7].
  EXPECT_NEAR(Yaw(aim->lastRotation), 0, 1e-4f) << "the wobble is not kept";
}

TEST_F(WeaponAimTest, ACustomTargetIsLookedAtHeightIncludedAndWithoutOneTheAimHoldsFire) {
  AimDef def;
  def.type = AimType::AIM_CUSTOM_TARGET;
  def.aimMaxSpeed = -1;
  def.constantAngleAdd = 0;
  WeaponAim* aim = MakeAim(def);
  AimFrame(aim);
  EXPECT_FALSE(aim->HasTarget()) << "nothing set yet";
  AimTarget* player = Target({0, 10, 10}, 100, 0.5f, kPlayerTeam)->GetComponent<AimTarget>();
  plane.weapons->SetCustomAim(player);  // no handler yet: nothing to set
  aim->SetCustomTarget(player);
  AimFrame(aim);
  EXPECT_TRUE(aim->HasTarget());
  EXPECT_EQ(aim->GetTargetObj(), player);
  // Ten up and ten ahead is a climb of 45 degrees. An aim that only turned sideways would reach a
  // dot product of about 0.71 here.
  EXPECT_NEAR(glm::dot(aim->transform().forward(), glm::normalize(glm::vec3(0, 10, 10))), 1, 1e-4f);
  // Nobody clears the custom target, so the next update has to notice by itself that the object no
  // longer exists.
  world->DestroyImmediate(&player->gameObject());
  AimFrame(aim);
  EXPECT_FALSE(aim->HasTarget()) << "its target is gone";
}

TEST_F(WeaponAimTest, TheLeadAimsWhereAPlaneWillBeWhenTheShotArrives) {
  plane = MakePlane();
  GameObject* handler = Make("Handler", &plane.weapons->transform());
  WeaponAim* aim = handler->AddComponent<WeaponAim>();
  AimDef def;
  def.extrapolate = true;
  def.extrapolateBulletSpeed = 20;
  aim->SetAimDef(def);
  Damageable* enemy = Target({20, 0, 0});
  auto* flight = enemy->gameObject().AddComponent<PlaneController>();
  flight->forwardSpeed = 10;  // facing +z
  // The flight time comes from the present distance, 20 units at 20 units/s. It is not refined
  // afterwards: the lead point itself is about 22.4 units away, yet the lead stays at 1 s.
  const glm::vec3 p = aim->autoAim->ExtrapolatePosition(*enemy->GetComponent<AimTarget>());
  EXPECT_NEAR(glm::distance(p, glm::vec3(20, 0, 10)), 0, 1e-4f) << "1 s of flight at 10 units/s";
}

}  // namespace
}  // namespace sky
