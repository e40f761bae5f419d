/*
 * Runs mounted weapons through whole world frames to check their cadence, the number of
 * projectiles per shot, what holds their fire, their teardown, a ring of orbiting projectiles
 * driven by stats, and an enemy gun that hurts the player. Weapons come from templates and are
 * mounted with the container's AddWeapon, which returns the handler that carries the weapon.
 * Stepping frames then makes them fire, and a counter component in the scene tallies projectiles,
 * so tests compare its value before and after a step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "combat/combat_counters.h"
#include "combat/combat_world.h"
#include "combat/weapon.h"
#include "combat/weapon_constant_orbiting_projectiles.h"
#include "engine/math/mathf.h"
#include "engine/object/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "progression/stats_handler.h"
#include "toolkit/pools/pooled_object.h"

namespace sky {
namespace {

// Shots are counted by a CombatCounters in the scene.
class Weapons : public test::CombatWorld {
 protected:
  // The ring shot is loaded before the weapon template that names it. In that weapon the unlock
  // state and the count both default to 0 and are overridden by the two UpgradableStat children,
  // so the ring's size comes from the stats given at mounting.
  Weapons() {
    counters = Make("Counters")->AddComponent<CombatCounters>();
    LoadTree(R"({"name": "Ring", "layer": "PlayerBullet", "components": [{"$type": "PooledObject"},
      {"$type": "ProjectileOrbiting", "collider": {"ref": ".:SphereCollider"}, "radius": 2,
       "angularSpeedUp": {"defaultValue": 0}},
      {"$type": "SphereCollider", "radius": 0.3, "isTrigger": true}]})",
             "templates/test_ring_shot");
    LoadTree(R"({"name": "Shields", "components": [
      {"$type": "WeaponConstantOrbitingProjectiles", "projectilePrefab": "templates/test_ring_shot",
       "unlockState": {"defaultValue": 0, "statOverride": {"ref": "Unlock:UpgradableStat"}},
       "projectileCount": {"defaultValue": 0, "statOverride": {"ref": "Count:UpgradableStat"}}}],
      "children": [{"name": "Unlock", "components": [{"$type": "UpgradableStat", "type": "unlock"}]},
                   {"name": "Count", "components": [{"$type": "UpgradableStat", "type": "projectileCount"}]}]})",
             "templates/test_shields");
  }
  // Returns the component of the loaded template itself, not a mounted copy, so a value changed
  // through it is what later AddWeapon calls start from.
  Weapon* Gun() { return TemplateComponent<Weapon>("templates/test_gun"); }
  // The angles in whole degrees of a ring, in creation order.
  static std::vector<int> RingAngles(const WeaponConstantOrbitingProjectiles& w) {
    std::vector<int> out;
    // Rounds instead of truncating, because a third of a turn in radians may convert to slightly
    // under 120 and would be cut to 119. The cast relies on the ring being built from the
    // ProjectileOrbiting template above.
    for (const Ref<ProjectileBase>& p : w.projectiles)
      out.push_back(int(std::lround(static_cast<ProjectileOrbiting*>(p.get())->currentAngleRad * kRad2Deg)));
    return out;
  }
  CombatCounters* counters = nullptr;
};

TEST_F(Weapons, AMountedGunFiresOnItsFirstFrameThenEveryHalfSecondAtFrameGranularity) {
  Plane plane = MakePlane();
  // Enough health to outlast every shot of the run; if the target died, the gun would fall silent
  // and the gaps would mean nothing.
  Target({0, 0, 20}, 100000);
  WeaponHandlerSimple* handler = plane.weapons->AddWeapon(Gun(), nullptr);
  ASSERT_NE(handler->GetWeapon(), nullptr);
  EXPECT_EQ(handler->gameObject().name(), "WeaponHandler_TestGun");
  std::vector<int> shotFrames;
  for (int frame = 1; frame <= 600; ++frame) {
    const int64_t before = counters->shots;
    Frames(1);
    ASSERT_LE(counters->shots - before, 1) << "never twice in a frame";
    if (counters->shots > before) shotFrames.push_back(frame);
  }
  ASSERT_FALSE(shotFrames.empty());
  EXPECT_EQ(shotFrames[0], 1) << "the first shot is never delayed";
  for (size_t i = 1; i < shotFrames.size(); ++i) {
    const int gap = shotFrames[i] - shotFrames[i - 1];
    // Frame times add up in floating point, so the half second is either just reached on the
    // thirtieth frame or just missed and met on the next.
    EXPECT_TRUE(gap == 30 || gap == 31) << "gap " << gap << " before shot " << i;
  }
  // Counts back from the present: had the last shot come on frame 590, its stamp would lie ten
  // frames behind the clock.
  EXPECT_FLOAT_EQ(handler->GetWeapon()->LastShotUnscaledTime, world->clock().unscaledTime -
                                                                   (600 - shotFrames.back()) * kFrame);
}

TEST_F(Weapons, AShotLaunchesItsCountRoundedUpAndACountOfZeroOnlyMarksTheTime) {
  Plane plane = MakePlane();
  Target({0, 0, 20}, 100000);
  struct Case {
    float count;
    int launched;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2.5f, 3}}) {
    SCOPED_TRACE(c.count);
    // Has to be set before AddWeapon, since it changes the template that the weapon is made from.
    // The fresh weapon has never shot, so it fires on the very next frame without waiting for its
    // delay.
    Gun()->projectileCount.defaultValue = c.count;
    WeaponHandlerSimple* handler = plane.weapons->AddWeapon(Gun(), nullptr);
    const int64_t before = counters->shots;
    Frames(1);
    EXPECT_EQ(counters->shots - before, c.launched);
    EXPECT_FLOAT_EQ(handler->GetWeapon()->LastShotTime, world->clock().time) << "a shot happened";
    plane.weapons->Clear();
    // Lets the cleared weapon go before the next case reads its starting count.
    Frames(1);
  }
}

TEST_F(Weapons, WithoutATargetOrALauncherNothingIsFired) {
  Plane plane = MakePlane();
  Weapon* gun = plane.weapons->AddWeapon(Gun(), nullptr)->GetWeapon();
  Frames(120);
  EXPECT_EQ(counters->shots, 0) << "nothing in range, however long it waits";
  EXPECT_EQ(gun->LastShotTime, Weapon::kNeverShot);
  Target({0, 0, 10});
  Frames(1);
  EXPECT_EQ(counters->shots, 1) << "the first frame a target is reported";

  gun->projectileLauncher = nullptr;
  // Puts the stamp back so that the last check can tell whether a shot was marked. Sixty frames
  // are twice the gun's half-second delay, so its cadence alone cannot explain the silence.
  gun->LastShotTime = Weapon::kNeverShot;
  Frames(60);
  EXPECT_EQ(counters->shots, 1);
  EXPECT_EQ(gun->LastShotTime, Weapon::kNeverShot) << "no launcher: the shot times stay";
}

TEST_F(Weapons, ClearDestroysEveryHandlerWithItsWeapon) {
  Plane plane = MakePlane();
  // Ref turns false once its object is destroyed, which a raw pointer could not show. The
  // container's list is empty right after Clear, while the objects are checked after a frame has
  // run.
  Ref<WeaponHandlerSimple> a(plane.weapons->AddWeapon(Gun(), nullptr));
  Ref<WeaponHandlerSimple> b(plane.weapons->AddWeapon(Gun(), nullptr));
  Ref<Weapon> gun(a->GetWeapon());
  EXPECT_EQ(plane.weapons->AllHandlers().size(), 2u);
  plane.weapons->Clear();
  EXPECT_TRUE(plane.weapons->AllHandlers().empty());
  Frames(1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(gun);
}

TEST_F(Weapons, TheRingIsRebuiltEvenlyWhenItsCountOrUnlockStatChanges) {
  Plane plane = MakePlane();
  const std::vector<StatValue> base = {{"unlock", 1}, {"projectileCount", 3}};
  auto stats = std::make_shared<StatsHandler>(base);
  auto* shields = static_cast<WeaponConstantOrbitingProjectiles*>(
      plane.weapons->AddWeapon(TemplateComponent<Weapon>("templates/test_shields"), stats)->GetWeapon());
  Frames(1);
  EXPECT_EQ(RingAngles(*shields), (std::vector<int>{0, 120, 240}));
  // Counts the instances currently out of the pool; a leftover second ring would make it 6.
  EXPECT_EQ(UsedCount("templates/test_ring_shot"), 3) << "exactly one ring, though switching on made one already";
  std::vector<Ref<ProjectileBase>> old = shields->projectiles;

  // No frame is stepped before the checks, so the rebuild has to happen inside this call. Base 3
  // plus 1 makes 4 projectiles, 360 / 4 = 90 degrees apart, and leaving the old ring out would
  // bring the used count to 7.
  stats->UpdateValues({{"projectileCount", StatUpgradeTarget::SUT_GLOBAL, 1}}, {});
  EXPECT_EQ(RingAngles(*shields), (std::vector<int>{0, 90, 180, 270}));
  EXPECT_EQ(UsedCount("templates/test_ring_shot"), 4) << "the three went back";
  for (const Ref<ProjectileBase>& p : shields->projectiles) {
    EXPECT_EQ(p->LaunchData().launcher.get(), &shields->transform());
    EXPECT_NEAR(glm::distance(p->transform().position(), shields->transform().position()), 2, 1e-4f);
  }

  stats->UpdateValues({{"unlock", StatUpgradeTarget::SUT_GLOBAL, -1}}, {});
  EXPECT_TRUE(shields->projectiles.empty()) << "locked: no ring";
  EXPECT_EQ(UsedCount("templates/test_ring_shot"), 0);

  // A ring cuts a fraction off where a shot rounds it up: 3 - 2.1 = 0.9 would launch one
  // projectile from a gun but makes no ring.
  stats->UpdateValues({{"projectileCount", StatUpgradeTarget::SUT_SELF, -2.1f}}, {});
  EXPECT_TRUE(shields->projectiles.empty()) << "0.9 projectiles are none";
}

// An enemy's weapon: mounted without stats, switched on and given the player as its target.
TEST_F(Weapons, AnEnemyGunAimsAtItsCustomTargetAndHurtsThePlayerThroughThePhysics) {
  LoadTree(R"({"name": "EnemyBullet", "layer": "AiBullet", "components": [{"$type": "PooledObject"},
      {"$type": "ProjectileStraight", "team": 1, "maxDistance": 40, "speedForward": {"defaultValue": 15},
       "collider": {"ref": ".:SphereCollider"}},
      {"$type": "ProjectileHitDamages", "damageUp": {"defaultValue": 7}},
      {"$type": "SphereCollider", "radius": 0.3, "isTrigger": true}]})",
           "templates/test_enemy_bullet");
  LoadTree(R"({"name": "EnemyGun", "components": [
      {"$type": "Weapon", "autoShootDelay": {"defaultValue": 1}, "projectileCount": {"defaultValue": 1},
       "unlockState": {"defaultValue": 1}, "projectileLauncher": {"ref": ".:ProjectileLauncher"},
       "aimDef": {"type": "AIM_CUSTOM_TARGET", "aimMaxSpeed": -1}},
      {"$type": "ProjectileLauncher", "projectilePrefab": "templates/test_enemy_bullet"}]})",
           "templates/test_enemy_gun");
  // Created inactive and switched on only after its layer, team and components are in place, so
  // that nothing starts up half configured.
  GameObject* player = Make("Player", dynamic, false);
  player->SetLayer(Layers::NameToLayer("Player"));
  player->transform().SetPosition({12, 6, 9});
  auto* health = player->AddComponent<Damageable>();
  health->team = kPlayerTeam;
  AimTarget* mark = player->AddComponent<AimTarget>();
  player->AddComponent<Rigidbody>();
  player->AddComponent<SphereCollider>()->radius = 0.9f;
  player->SetActive(true);

  GameObject* enemy = Make("Enemy", dynamic);
  enemy->transform().SetPosition({0, 6, 0});
  auto* weapons = Make("Weapons", &enemy->transform())->AddComponent<WeaponsContainerSimple>();
  WeaponHandlerSimple* handler = weapons->AddWeapon(TemplateComponent<Weapon>("templates/test_enemy_gun"), nullptr);
  EXPECT_EQ(handler->Stats(), nullptr) << "no stats: the authored numbers";
  weapons->SetShooting(true);
  Frames(30);
  EXPECT_EQ(counters->shots, 0) << "no target yet";
  weapons->SetCustomAim(mark);
  // The two radii, 0.9 and 0.3, bring contact forward to 13.8 units, about 55 frames after launch,
  // so the hit falls inside these 60. The delay of 1 s keeps a second shot out of the same span.
  Frames(60);  // one shot, 15 units at 15 units/s
  EXPECT_EQ(counters->shots, 1);
  EXPECT_EQ(health->CurrentHp(), 93);
  // From the enemy at (0, 6, 0) to the player at (12, 6, 9) is (12, 0, 9), of length 15, which
  // normalizes to (0.8, 0, 0.6).
  EXPECT_NEAR(glm::dot(handler->transform().forward(), glm::vec3(0.8f, 0, 0.6f)), 1, 1e-4f);
}

}  // namespace
}  // namespace sky
