/*
 * Flies each kind of projectile motion frame by frame and compares the path with points worked out
 * from its settings. A test usually registers a small poolable template under an id, launches a
 * copy and steps the world at 1/60 s, so frame counts stand for times. Launchers, targets and
 * stats are moved or destroyed in mid-flight to see what the shot still reads from them. The tests
 * also fix how a flight ends, including whether its event comes before or after the shot is
 * disabled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/combat_world.h"
#include "combat/projectile_curve.h"
#include "combat/projectile_follow.h"
#include "combat/projectile_loop.h"
#include "combat/projectile_orbiting.h"
#include "combat/projectile_straight.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion_math.h"
#include "progression/stats_handler.h"
#include "progression/stats_provider.h"
#include "toolkit/pools/pooled_object.h"

namespace sky {
namespace {

// One small poolable template per motion kind: `fields` go into the kind's component.
class ProjectileMotion : public test::CombatWorld {
 protected:
  // The text in `fields` is pasted as raw JSON after a comma, so it must be a non-empty list of
  // members without a comma at either end. The 0.2 s disableDuration is the linger that the orbit
  // test measures. The id registered here is the one later used to fetch the template.
  void Kind(const std::string& id, const std::string& type, const std::string& fields) {
    LoadTree(R"({"layer": "PlayerBullet", "components": [{"$type": "PooledObject"},
      {"$type": ")" + type + R"(", "collider": {"ref": ".:SphereCollider"}, "disableDuration": 0.2, )" + fields + R"(},
      {"$type": "SphereCollider", "radius": 0.2, "isTrigger": true}]})",
             id);
  }
  static float Dist(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b); }
};

TEST_F(ProjectileMotion, AStraightShotsRangeCountsFromWhereItsLauncherIsNow) {
  // The shot flies at 20 and the plane follows at 10, so the gap of 20 takes 2 s to open. By then
  // the shot is at z = 40 and the plane at 20; measuring from the launch point would have ended
  // the flight at 20.
  Kind("templates/straight", "ProjectileStraight", R"("maxDistance": 20, "speedForward": {"defaultValue": 20})");
  Transform* plane = &Make("Plane", dynamic)->transform();
  int reached = 0;
  auto* shot = Fire<ProjectileStraight>("templates/straight", {0, 6, 0}, {0, 0, 1}, plane);
  // For this kind the shot is already disabled when listeners run; the homing shot does it the
  // other way round.
  shot->onReachMaxDist.Add([&] {
    ++reached;
    EXPECT_TRUE(shot->disabled) << "disabled first";
  });
  // The plane follows at half the shot's speed: the shot gains 10 units/s on it.
  int frames = 0;
  // The frame cap keeps the test from hanging if the range is never reached.
  while (!shot->disabled && frames < 600) {
    plane->SetPosition(plane->position() + glm::vec3(0, 0, 10 * kFrame));
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(reached, 1);
  EXPECT_NEAR(shot->transform().position().z - plane->position().z, 20, 0.5f);
  EXPECT_NEAR(shot->transform().position().z, 40, 1.0f) << "twice as far as from the launch point";
}

TEST_F(ProjectileMotion, AStraightShotBelowItsFloorSkimsAlongIt) {
  Kind("templates/straight", "ProjectileStraight", R"("maxDistance": 100, "speedForward": {"defaultValue": 10})");
  // At speed 10 the shot sinks 6 units/s and meets the floor at y = -1 after about 10 frames. From
  // then on the vertical speed is 0 while the horizontal 8 is kept, not scaled back up to 10.
  auto* shot = Fire<ProjectileStraight>("templates/straight", {0, 0, 0}, glm::normalize(glm::vec3(0, -0.6f, 0.8f)));
  Frames(60);
  EXPECT_FLOAT_EQ(shot->transform().position().y, -1);
  EXPECT_NEAR(shot->SpeedVect().z, 8, 1e-4f) << "the horizontal speed stays";
  EXPECT_EQ(shot->SpeedVect().y, 0);
}

TEST_F(ProjectileMotion, ACurveLandsAtTheTargetsDistanceAlongItsOwnDirection) {
  Kind("templates/curve", "ProjectileCurve", R"("duration": 1.5, "yDeltaMax": 4, "yCurve": [[0, 0, 4, 4], [0.5, 1, 0, 0], [1, 0, -4, -4]])");
  Transform* launcher = &Make("Launcher", dynamic)->transform();
  // Launched by hand because the target and the direction have to disagree here: the target only
  // supplies the distance, and the direction decides where the shot goes.
  auto* shot = PoolsManager::InstantiatePrefab(TemplateComponent<ProjectileCurve>("templates/curve"), dynamic,
                                               glm::vec3(0, 6, 0), glm::quat(1, 0, 0, 0), true);
  ProjectileLaunchData data;
  data.launcher = Ref<Transform>(launcher);
  data.targetPos = {0, 6, 12};  // straight ahead, 12 away
  const float s = std::sin(20 * kDeg2Rad), c = std::cos(20 * kDeg2Rad);
  data.dir = {s, 0, c};  // this shot of the fan leaves 20 degrees off
  shot->Launch(data);
  int reached = 0;
  shot->onReachTarget.Add([&] { ++reached; });
  const float dist = 12;
  // 45 frames are half of 1.5 s: 6 units along the direction, with the curve at its peak of 1 x 4
  // above the starting height of 6.
  Frames(45);  // half-way
  EXPECT_NEAR(Dist(shot->transform().position(), glm::vec3(s, 0, c) * dist * 0.5f + glm::vec3(0, 6 + 4, 0)), 0, 0.05f);
  Frames(45);
  EXPECT_NEAR(Dist(shot->transform().position(), glm::vec3(s, 0, c) * dist + glm::vec3(0, 6, 0)), 0, 1e-3f);
  EXPECT_GE(reached, 1);
  // Three more frames must raise the event three more times, so a listener that should act once
  // has to guard against repeats.
  Frames(3);
  EXPECT_FALSE(shot->disabled) << "nothing here ends a curve's flight";
  EXPECT_GE(reached, 4) << "it keeps saying it is there";
}

TEST_F(ProjectileMotion, AHomingShotFindsATargetLaterAndSaysWhenItsTimeIsUp) {
  Kind("templates/homing", "ProjectileFollow",
       R"("speedForward": {"defaultValue": 10}, "speedRotation": {"defaultValue": 720},
          "maxDuration": {"defaultValue": 1.5}, "aimDist": 40, "aimAngle": -1)");
  auto* shot = Fire<ProjectileFollow>("templates/homing", {0, 0, 0}, {0, 0, 1});
  Frames(1);
  ASSERT_TRUE(shot->aimHelper) << "its own search is added on its first frame";
  EXPECT_NEAR(shot->transform().position().x, 0, 1e-4f) << "straight on meanwhile";
  Damageable* target = Target({8, 0, 4});
  Frames(3);
  EXPECT_EQ(shot->LaunchData().targetObj.get(), target->GetComponent<AimTarget>());
  Frames(1);
  EXPECT_FALSE(shot->aimHelper->isFindingTarget) << "no search while locked on";
  // The steps build on one another: search, lock, loss of the target, new search, time limit.
  // Locking on stops the helper and empties its list.
  EXPECT_TRUE(shot->aimHelper->inRangeAis.empty());
  // The target goes mid-flight: the shot flies on toward where it was last aimed and looks again.
  const glm::vec3 last = shot->LaunchData().targetPos;
  const float before = Dist(shot->transform().position(), last);
  world->DestroyImmediate(&target->gameObject());
  Frames(2);
  EXPECT_FALSE(shot->LaunchData().targetObj);
  EXPECT_FALSE(shot->disabled);
  // Two frames at speed 10 cover about 0.33, so coming closer by more than 0.2 means flying mostly
  // toward the old point.
  EXPECT_LT(Dist(shot->transform().position(), last), before - 0.2f);
  Damageable* next = Target({-6, 0, 6});
  Frames(2);
  EXPECT_EQ(shot->LaunchData().targetObj.get(), next->GetComponent<AimTarget>()) << "it looks again";
  bool activeAtLimit = false;
  shot->onReachMaxDuration.Add([&] { activeAtLimit = !shot->disabled; });
  // 9 frames have passed since launch; with 90 more the flight reaches 1.65 s, past its limit of
  // 1.5 s.
  Frames(90);
  EXPECT_TRUE(activeAtLimit) << "the limit is raised before the shot is disabled";
  EXPECT_TRUE(shot->disabled);
}

// A homing shot's speed comes from its stat: a change of the stat mid-flight is flown from
// the next step on, and once the stat is gone the shot flies at its own default.
TEST_F(ProjectileMotion, AHomingShotFliesAtItsSpeedStatAsItChanges) {
  // Written out in full because Kind cannot add the child that holds the stat. The shot's own
  // default of 4 differs from the stat's 10, so the step length shows which one is in use, and a
  // rotation speed of 0 keeps the motion on z.
  LoadTree(R"({"layer": "PlayerBullet", "components": [{"$type": "PooledObject"},
      {"$type": "ProjectileFollow", "collider": {"ref": ".:SphereCollider"}, "disableDuration": 0.2,
       "speedForward": {"defaultValue": 4, "statOverride": {"ref": "Speed:UpgradableStat"}},
       "speedRotation": {"defaultValue": 0}, "maxDuration": {"defaultValue": 10}},
      {"$type": "SphereCollider", "radius": 0.2, "isTrigger": true}],
    "children": [{"name": "Speed", "components": [{"$type": "UpgradableStat", "type": "projectileSpeed"}]}]})",
           "templates/homing_stat");
  const std::vector<StatValue> base = {{"projectileSpeed", 10}};
  auto handler = std::make_shared<StatsHandler>(base);
  // The provider has to be in place before the shot is fired, as the very first step must already
  // use the stat's 10.
  dynamic->gameObject().AddComponent<StatsProvider>()->Setup(handler);
  auto* shot = Fire<ProjectileFollow>("templates/homing_stat", {0, 0, 0}, {0, 0, 1});
  float z = shot->transform().position().z;
  // Measures from where the previous call stopped, so frames stepped outside it would be added to
  // the next length.
  const auto stepLength = [&] {
    Frames(1);
    const float now = shot->transform().position().z;
    const float length = now - z;
    z = now;
    return length;
  };
  EXPECT_NEAR(stepLength(), 10 * kFrame, 1e-4f);
  EXPECT_NEAR(stepLength(), 10 * kFrame, 1e-4f);
  // Adds 20 to the base of 10, giving 30 units/s.
  handler->UpdateValues({}, {StatUpgrade{"projectileSpeed", StatUpgradeTarget::SUT_SELF, 20, 0, 0}});
  EXPECT_NEAR(stepLength(), 30 * kFrame, 1e-4f) << "the upgrade counts at once";
  Transform* stat = shot->transform().Find("Speed");
  ASSERT_NE(stat, nullptr);
  world->DestroyImmediate(&stat->gameObject());
  EXPECT_NEAR(stepLength(), 4 * kFrame, 1e-4f) << "without its stat: the default";
  EXPECT_FALSE(shot->disabled);
}

TEST_F(ProjectileMotion, ALoopGoesOutRightAroundAndBackToAStandingLauncher) {
  Kind("templates/loop", "ProjectileLoop", R"("duration": 2, "zDistMax": 10, "xRatio": 1)");
  Transform* launcher = &Make("Launcher", dynamic)->transform();
  launcher->SetPosition({3, 6, -2});
  launcher->SetRotation(AngleAxis(90, {0, 1, 0}));  // its forward is +x, its right -z
  auto* shot = Fire<ProjectileLoop>("templates/loop", launcher->position(), {1, 0, 0}, launcher);
  // Points in the launcher's own space, a quarter of the 2 s loop apart: right, far end, left,
  // home. With the launcher turned to +x, the first one lies at (8, 6, -7) in the world, so a loop
  // that used the world axes would fail.
  const glm::vec3 expected[] = {{5, 0, 5}, {0, 0, 10}, {-5, 0, 5}, {0, 0, 0}};
  for (const glm::vec3& local : expected) {
    Frames(30);  // a quarter of the loop
    EXPECT_NEAR(Dist(launcher->InverseTransformPoint(shot->transform().position()), local), 0, 1e-3f)
        << local.x << ", " << local.z;
  }
  EXPECT_TRUE(shot->disabled) << "the flight ends with the loop";
  EXPECT_GT(log.Count("dTarget 0"), 0) << "the distance to the launcher is logged";
}

TEST_F(ProjectileMotion, AnOrbitTurnsOnceEveryTwoSecondsAndEndsWhenItsWeaponGoes) {
  Kind("templates/orbit", "ProjectileOrbiting", R"("angularSpeedUp": {"defaultValue": 180}, "radius": 3)");
  Transform* weapon = &Make("Weapon", dynamic)->transform();
  weapon->SetPosition({1, 6, 1});
  auto* shot = PoolsManager::InstantiatePrefab(TemplateComponent<ProjectileOrbiting>("templates/orbit"), dynamic,
                                               glm::vec3(0), glm::quat(1, 0, 0, 0), true);
  ProjectileLaunchData data;
  data.launcher = Ref<Transform>(weapon);
  shot->Launch(0, data);
  // Launch already advances the shot by one step, 180 / 60 = 3 degrees, so the later angles are
  // measured from here and not from 0.
  const float start = shot->currentAngleRad;
  EXPECT_NEAR(start, 3 * kDeg2Rad, 1e-5f) << "one step of 1/60 s at once";
  for (int quarter = 1; quarter <= 4; ++quarter) {
    Frames(30);
    const glm::vec3 off = shot->transform().position() - weapon->position();
    EXPECT_NEAR(glm::length(off), 3, 1e-4f);
    EXPECT_NEAR(off.y, 0, 1e-5f);
    const float angle = std::atan2(off.z, off.x);
    // atan2 jumps from pi to -pi during the turn; taking the remainder by 2 pi compares the angles
    // without that jump.
    EXPECT_NEAR(std::remainder(angle - start - quarter * kPi / 2, 2 * kPi), 0, 1e-3f) << quarter;
    EXPECT_NEAR(glm::dot(shot->transform().right(), glm::normalize(off)), 1, 1e-4f) << "right axis outward";
  }
  world->DestroyImmediate(&weapon->gameObject());
  Frames(1);
  EXPECT_TRUE(shot->disabled);
  // The linger of 0.2 s is 12 frames: after 11 the shot is still in use, and two more take it past
  // the end.
  Frames(11);
  EXPECT_TRUE(shot->GetComponent<PooledObject>()->Used());
  Frames(2);
  EXPECT_FALSE(shot->GetComponent<PooledObject>()->Used()) << "back after its linger of 0.2 s";
}

}  // namespace
}  // namespace sky
