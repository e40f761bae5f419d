/*
 * Checks what a projectile does from its launch direction to its return to the pool. Several tests
 * hold a bullet still and call Hit directly on a collider, which tests damage, piercing and the
 * end of a flight without relying on physics contacts. Others step the world, to time the fading
 * trail and the return to the pool, or to let a mounted gun hit a target by itself. Bullet
 * settings are written to the template, so they have to be in place before the shot is fired.
 */
#include <gtest/gtest.h>

#include "combat/combat_world.h"
#include "combat/projectile_hit_damages.h"
#include "combat/projectile_launcher.h"
#include "combat/projectile_straight.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "toolkit/pools/pooled_object.h"

namespace sky {
namespace {

class ProjectileHits : public test::CombatWorld {
 protected:
  // All three settings are written on each call, so none is left over from an earlier bullet. They
  // must precede Fire, because the damage budget is already worked out when this returns.
  ProjectileStraight* Bullet(float damage = 10, bool piercing = false, bool invincible = false) {
    auto* hits = TemplateComponent<ProjectileHitDamages>("templates/test_bullet");
    hits->damageUp.defaultValue = damage;
    hits->passThrow = piercing;
    hits->invincible = invincible;
    auto* bullet = Fire<ProjectileStraight>("templates/test_bullet", {0, 0, -20}, {0, 0, 1});
    // Keeps the bullet at z = -20, away from the targets near the origin, so that only the
    // explicit Hit calls deal damage.
    bullet->speedForward.defaultValue = 0;
    return bullet;
  }
  static ProjectileHitDamages& HitsOf(ProjectileBase* p) { return *p->GetComponent<ProjectileHitDamages>(); }
  static Collider& ColliderOf(Damageable* d) { return *d->GetComponent<Collider>(); }
};

TEST_F(ProjectileHits, AFanOfThreeLeavesStraightThenFifteenDegreesEachSide) {
  GameObject* gun = Make("Gun", dynamic);
  auto* launcher = gun->AddComponent<ProjectileLauncher>();
  launcher->angleSpread = 15;
  const float s = std::sin(15 * kDeg2Rad), c = std::cos(15 * kDeg2Rad);
  struct Case {
    glm::vec3 target;
    int idx;
    glm::vec3 expected;
  };
  // Index 0 goes straight, odd indices turn toward +x and even ones toward -x, with one more
  // spread step for each pair: 1 and 2 turn by 15 degrees, 3 by 30. Height is ignored, so a target
  // directly above or below gives a zero vector, not a normalized one.
  const Case cases[] = {
      {{0, 5, 40}, 0, {0, 0, 1}},  // due north, height dropped
      {{0, 5, 40}, 1, {s, 0, c}},  // 15 degrees east of north
      {{0, 5, 40}, 2, {-s, 0, c}},
      {{0, 5, 40}, 3, {std::sin(30 * kDeg2Rad), 0, std::cos(30 * kDeg2Rad)}},
      {{0, 3, 0}, 0, {0, 0, 0}},  // on the spawn point: no direction
      {{0, 3, 0}, 2, {0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.idx);
    const glm::vec3 d = launcher->GetLaunchDir(k.target, k.idx);
    EXPECT_NEAR(glm::distance(d, k.expected), 0, 1e-5f) << d.x << ", " << d.y << ", " << d.z;
  }
}

// 12.2 rounds up to a budget of 13. The first two victims have only 5 each to lose, so 13 - 5 - 5
// = 3 remains, and the third goes from 10 to 7. Charging the damage offered instead would have
// ended the flight at the first victim.
TEST_F(ProjectileHits, TheBudgetIsTheDamageRoundedUpAndAPiercingShotSpendsItOnWhatItRemoves) {
  ProjectileStraight* bullet = Bullet(12.2f, true);
  EXPECT_EQ(HitsOf(bullet).remainingDamages, 13);
  Damageable* a = Target({0, 0, 0}, 5);
  Damageable* b = Target({0, 0, 2}, 5);
  Damageable* c = Target({0, 0, 4}, 10);
  HitsOf(bullet).Hit(ColliderOf(a), false);
  HitsOf(bullet).Hit(ColliderOf(b), false);
  EXPECT_EQ(HitsOf(bullet).remainingDamages, 3);
  EXPECT_FALSE(bullet->disabled) << "budget left: it flies on";
  HitsOf(bullet).Hit(ColliderOf(c), false);
  EXPECT_EQ(a->CurrentHp(), 0);
  EXPECT_EQ(b->CurrentHp(), 0);
  EXPECT_EQ(c->CurrentHp(), 7);
  EXPECT_TRUE(bullet->disabled) << "the third victim absorbed the rest";
}

// The weapon that fired may be unmounted while its shot flies on: the hit still lands, without
// the critical roll that needs the launch point, and nothing is reported as an error.
TEST_F(ProjectileHits, AShotWhoseLauncherIsGoneStillLandsItsHitWithoutACriticalRoll) {
  GameObject* gun = Make("Gun", dynamic);
  auto* hits = TemplateComponent<ProjectileHitDamages>("templates/test_bullet");
  hits->damageUp.defaultValue = 10;
  auto* bullet = Fire<ProjectileStraight>("templates/test_bullet", {0, 0, -20}, {0, 0, 1}, &gun->transform());
  bullet->speedForward.defaultValue = 0;
  // The bullet's launcher reference is empty from here on. TakeDamageWithCrit refuses a hit
  // without a launcher and logs it, so the full 10 can only land if the projectile avoids that
  // roll.
  world->DestroyImmediate(gun);
  Damageable* victim = Target({0, 0, 0}, 100);
  HitsOf(bullet).Hit(ColliderOf(victim), false);
  EXPECT_EQ(victim->CurrentHp(), 90);
  EXPECT_TRUE(bullet->disabled);
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << testing::PrintToString(log.Texts(LogLevel::Error));
}

TEST_F(ProjectileHits, WhatEndsAFlight) {
  struct Case {
    const char* label;
    bool piercing, invincible;
    enum { kDeadVictim, kOwnTeam, kWallSolid, kWallTrigger, kLiving } contact;
    bool endsFlight;
    // -1 stands for the wall cases, which have no victim to check.
    int victimHpAfter;
  };
  const Case cases[] = {
      {"a victim already at 0 is passed by", false, false, Case::kDeadVictim, false, 0},
      {"one's own team takes nothing and stops even a piercing shot", true, false, Case::kOwnTeam, true, 100},
      {"a wall stops a solid contact", false, false, Case::kWallSolid, true, -1},
      {"... but not an invincible shot", false, true, Case::kWallSolid, false, -1},
      {"a wall's trigger contact is ignored", false, false, Case::kWallTrigger, false, -1},
      {"an invincible piercing shot deals its full damage and flies on", true, true, Case::kLiving, false, 90},
      {"a plain shot ends at its first living victim", false, false, Case::kLiving, true, 90},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    ProjectileStraight* bullet = Bullet(10, k.piercing, k.invincible);
    Damageable* victim = nullptr;
    if (k.contact == Case::kWallSolid || k.contact == Case::kWallTrigger) {
      GameObject* wall = Make("Wall", dynamic);
      // The second argument of Hit tells a solid contact (true) from a trigger contact (false); a
      // wall stops a shot only on a solid one.
      HitsOf(bullet).Hit(*wall->AddComponent<BoxCollider>(), k.contact == Case::kWallSolid);
    } else {
      victim = Target({0, 0, 0}, 100, 0.5f, k.contact == Case::kOwnTeam ? kPlayerTeam : kEnemyTeam);
      if (k.contact == Case::kDeadVictim) victim->SetCurrentHp(0);
      HitsOf(bullet).Hit(ColliderOf(victim), false);
      // A second hit shows that an invincible shot does not use up its budget: a plain budget of
      // 10 would be spent after the first, yet this one removes another 10.
      if (k.contact == Case::kLiving && k.invincible) HitsOf(bullet).Hit(ColliderOf(victim), false);
    }
    EXPECT_EQ(bullet->disabled, k.endsFlight);
    // The table holds the hit points after one hit, so the invincible row, which was hit twice,
    // expects 80 in place of its 90.
    if (victim) EXPECT_EQ(victim->CurrentHp(), k.victimHpAfter == 90 && k.invincible ? 80 : k.victimHpAfter);
  }
}

TEST_F(ProjectileHits, AnEndedFlightVanishesAtOnceLetsItsTrailFadeThenGoesBackToItsPool) {
  ProjectileStraight* bullet = Bullet();
  // This pointer stays useful after the release, because the pool hands the same bullet back and
  // the restored trail time is read through it.
  auto* trail = bullet->trail.get();
  EXPECT_FLOAT_EQ(trail->time, 0.5f);
  Frames(3);
  bullet->Disable();
  EXPECT_FALSE(bullet->visual->activeSelf());
  EXPECT_FALSE(bullet->collider->enabled());
  EXPECT_FLOAT_EQ(trail->time, 0.3f) << "the trail fades over the linger";
  const PooledObject* pooled = bullet->GetComponent<PooledObject>();
  // The linger is 0.3 s, which is 18 frames. After 17 the bullet is still in use, and two more
  // carry it past the limit with a frame to spare for rounding.
  Frames(17);  // 0.283 s
  EXPECT_TRUE(pooled->Used());
  Frames(2);
  EXPECT_FALSE(pooled->Used()) << "back after 0.3 s";
  EXPECT_FALSE(bullet->gameObject().activeSelf());
  // Taken again, it starts a fresh flight.
  ProjectileStraight* again = Bullet();
  EXPECT_EQ(again, bullet);
  EXPECT_TRUE(again->visual->activeSelf());
  EXPECT_TRUE(again->collider->enabled());
  EXPECT_FLOAT_EQ(trail->time, 0.5f);
  EXPECT_FALSE(again->disabled);
}

// The 25 hit points need three bullets of 10: 25, 15, 5, 0. Only two instances exist at the end,
// so at least one of them was fired again after returning to the pool.
TEST_F(ProjectileHits, AGunShotFliesHitsThroughThePhysicsAndComesBack) {
  Plane plane = MakePlane();
  Damageable* target = Target({0, 0, 8}, 25);
  plane.weapons->AddWeapon(TemplateComponent<Weapon>("templates/test_gun"), nullptr);
  Frames(30);
  EXPECT_EQ(target->CurrentHp(), 15) << "one bullet of 10 so far";
  Frames(60);
  EXPECT_EQ(target->CurrentHp(), 0);
  // Must come before the last wait, or the gun would keep firing and some bullets would still be
  // in use when they are counted.
  world->DestroyImmediate(&target->gameObject());  // nothing left to aim at: the gun holds fire
  Frames(30);
  EXPECT_EQ(UsedCount("templates/test_bullet"), 0) << "every bullet went back";
  EXPECT_EQ(FreeCount("templates/test_bullet"), 2) << "and the second one was reused";
}

}  // namespace
}  // namespace sky
