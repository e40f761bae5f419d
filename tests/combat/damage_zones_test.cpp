/*
 * Checks damage dealt by touch, by lingering zones and by explosions, comparing hit points after
 * exact numbers of frames. Some contacts are made by calling OnTriggerEnter directly, which fixes
 * the moment of the touch, while others are left to the physics during Frames. Projectile cases
 * load their own template and fire it from the pool, so they also cover what happens when a flight
 * ends or an instance is used again.
 */
#include <gtest/gtest.h>

#include "combat/combat_world.h"
#include "combat/critical_handler.h"
#include "combat/damager_self_destroy.h"
#include "combat/damager_trigger.h"
#include "combat/damages_zone.h"
#include "combat/explosion.h"
#include "combat/projectile_explosive.h"
#include "combat/projectile_straight.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "toolkit/pools/pooled_object.h"

namespace sky {
namespace {

class DamageZones : public test::CombatWorld {
 protected:
  // The object must have a collider, since the result is dereferenced unchecked.
  static Collider& ColliderOf(Component* c) { return *c->GetComponent<Collider>(); }
  // A shooter with a sure critical hit of x2 and its launch point.
  Transform* CritShooter() {
    // The critical handler sits on the parent of the returned muzzle, so a critical hit shows that
    // it was found from the launch point upwards.
    GameObject* shooter = Make("Shooter", dynamic);
    auto* crit = shooter->AddComponent<CriticalHandler>();
    crit->critChance.defaultValue = 1;
    crit->damageMult.defaultValue = 2;
    return &Make("Muzzle", &shooter->transform())->transform();
  }
};

TEST_F(DamageZones, ContactDamageHurtsOnceAndASuicideUnitThenDiesWithoutAKiller) {
  Damageable* player = Target({0, 0, 0}, 6, 0.5f, kPlayerTeam);
  struct Case {
    int unitTeam;
    int playerHpAfter;
    bool unitDies;
  };
  // Both rows hit the same player, so their order matters: the unit of the player's own team
  // leaves the 6 hit points alone, and the enemy's 10 damage then stops at 0 and not at -4.
  for (const Case c : {Case{kPlayerTeam, 6, false}, Case{kEnemyTeam, 0, true}}) {
    SCOPED_TRACE(c.unitTeam);
    GameObject* unit = Make("Kamikaze", dynamic, false);
    auto* health = unit->AddComponent<Damageable>();
    health->team = c.unitTeam;
    auto* trigger = unit->AddComponent<DamagerTrigger>();
    trigger->enterDamages = 10;
    trigger->team = c.unitTeam;
    unit->AddComponent<DamagerSelfDestroy>();
    unit->SetActive(true);
    int done = 0;
    trigger->onDoDamages.Add([&] { ++done; });
    bool diedByNobody = false;
    // An empty damager reference in the death data is how a death without a killer is recognized.
    health->onDie.Add([&](const DamageableDieData& d) { diedByNobody = !d.killer.damager; });
    trigger->OnTriggerEnter(ColliderOf(player));
    EXPECT_EQ(player->CurrentHp(), c.playerHpAfter);
    EXPECT_EQ(done, c.unitDies ? 1 : 0);
    EXPECT_EQ(health->Alive(), !c.unitDies);
    EXPECT_EQ(diedByNobody, c.unitDies);
    EXPECT_EQ(trigger->enabled(), !c.unitDies) << "its contact damage is off for good";
    trigger->OnTriggerEnter(ColliderOf(player));  // switched off: nothing more
    EXPECT_EQ(done, c.unitDies ? 1 : 0);
  }
}

TEST_F(DamageZones, AZoneTicksOnContactThenOncePerDelayWhateverItsVictimDoes) {
  LoadTree(R"({"layer": "PlayerBullet", "components": [{"$type": "PooledObject"},
      {"$type": "ProjectileStraight", "collider": {"ref": ".:SphereCollider"}, "maxDistance": 100},
      {"$type": "DamagesZone", "damagesUp": {"defaultValue": 2.3}, "repeatDamagesDelayUp": {"defaultValue": 0.5}},
      {"$type": "SphereCollider", "radius": 2, "isTrigger": true}]})",
           "templates/zone");
  // Fired 50 units to the side and flying along z, the zone of radius 2 never meets the victim by
  // itself; the contacts are the ones made by hand below.
  auto* shot = Fire<ProjectileStraight>("templates/zone", {50, 0, 0}, {0, 0, 1});
  auto* zone = shot->GetComponent<DamagesZone>();
  Damageable* victim = Target({0, 0, 0});
  Frames(3);
  zone->OnTriggerEnter(ColliderOf(victim));
  EXPECT_EQ(victim->CurrentHp(), 97) << "2.3 rounds up to 3, at once";
  Frames(12);  // 0.2 s: out
  zone->OnTriggerExit(ColliderOf(victim));
  Frames(12);  // 0.4 s: back in, too soon for a tick
  zone->OnTriggerEnter(ColliderOf(victim));
  EXPECT_EQ(victim->CurrentHp(), 97);
  // 12 + 12 + 5 = 29 frames since the first tick, about 0.48 s and still short of the 0.5 s delay.
  // The two frames that follow make 31, one more than the exact 30.
  Frames(5);
  EXPECT_EQ(victim->CurrentHp(), 97);
  Frames(2);  // 0.5 s after the first tick
  EXPECT_EQ(victim->CurrentHp(), 94);
  // Another 31 frames hold one more delay but not two, so a single tick takes 94 to 91.
  Frames(31);
  EXPECT_EQ(victim->CurrentHp(), 91) << "standing inside";
  // A victim that dies is forgotten: back from its pool it is met afresh.
  victim->Kill();
  EXPECT_TRUE(zone->touchingCache.empty());
  victim->Respawn();
  // From the full 100 the first tick lands at once and gives 97, with no wait left over from the
  // contact before the death.
  zone->OnTriggerEnter(ColliderOf(victim));
  EXPECT_EQ(victim->CurrentHp(), 97);
}

TEST_F(DamageZones, AZoneStopsHurtingWhenItsFlightEnds) {
  LoadTree(R"({"layer": "PlayerBullet", "components": [{"$type": "PooledObject"},
      {"$type": "ProjectileStraight", "collider": {"ref": ".:SphereCollider"}, "maxDistance": 100, "disableDuration": 2},
      {"$type": "DamagesZone", "damagesUp": {"defaultValue": 1}, "repeatDamagesDelayUp": {"defaultValue": 0.1}},
      {"$type": "SphereCollider", "radius": 2, "isTrigger": true}]})",
           "templates/zone");
  // One unit ahead of the launch point and thus inside the zone's radius of 2 from the start, so
  // this contact comes from the physics.
  Damageable* victim = Target({0, 0, 1});
  auto* shot = Fire<ProjectileStraight>("templates/zone", {0, 0, 0}, {0, 0, 1});
  // Half a second at one damage per 0.1 s; the exact total is not checked, only that some damage
  // was done.
  Frames(30);
  const int hp = victim->CurrentHp();
  EXPECT_LT(hp, 100) << "the physics brought it in";
  // The shot lingers for 2 s and just one second is stepped afterwards, so it is the end of the
  // flight that stops the damage and not the return to the pool.
  shot->Disable();  // its collider goes off, which ends its contacts
  Frames(60);
  EXPECT_EQ(victim->CurrentHp(), hp);
}

TEST_F(DamageZones, ABlastFallsOffWithDistanceToEachColliderAndSharesOneCriticalRoll) {
  GameObject* bomb = Make("Bomb", dynamic);
  auto* blast = bomb->AddComponent<Explosion>();
  blast->explosionRadius = 10;
  blast->damagesUp.defaultValue = 39.2f;  // 40 once rounded up
  // The falloff uses the distance to each target's origin, while being caught depends on its
  // collider. Near gets 0.75 of 40, which is 30. Edge reaches in to 9 with its radius of 1 but
  // gets a factor of 0, and far begins at 11, outside the blast.
  Damageable* near = Target({2.5f, 0, 0}, 100, 1);
  Damageable* edge = Target({0, 0, 10}, 100, 1);
  Damageable* far = Target({0, 0, 12}, 100, 1);
  Transform* muzzle = CritShooter();
  const DamagerData plain{Ref<Transform>(&bomb->transform()), Ref<Transform>(&bomb->transform()), kPlayerTeam};
  // Launcher and damager are both the bomb, which has no critical handler, so this first blast is
  // an ordinary one.
  blast->Explode(plain);
  EXPECT_EQ(near->CurrentHp(), 70) << "1 - 2.5/10 of 40";
  EXPECT_EQ(edge->CurrentHp(), 100) << "touched, but its origin is at the edge";
  EXPECT_EQ(far->CurrentHp(), 100);

  // Without falloff each target caught takes the full 40, doubled to 80 by the shooter's critical
  // hit.
  blast->reduceDamagesWithDist = false;
  std::vector<bool> crits;
  for (Damageable* d : {near, edge})
    d->onHit.Add([&](const DamageableHitData& h) { crits.push_back(h.critical); });
  blast->Explode(DamagerData{Ref<Transform>(&bomb->transform()), Ref<Transform>(muzzle), kPlayerTeam});
  EXPECT_EQ(near->CurrentHp(), 0) << "70 - 80";
  EXPECT_EQ(edge->CurrentHp(), 20);
  EXPECT_EQ(crits, (std::vector<bool>{true, true}));
}

TEST_F(DamageZones, AnExplosiveShotBlowsUpOnceAtItsRangeAndNeverOnScenery) {
  LoadTree(R"({"layer": "PlayerBullet", "components": [{"$type": "PooledObject"},
      {"$type": "ProjectileStraight", "collider": {"ref": ".:SphereCollider"}, "maxDistance": 5,
       "speedForward": {"defaultValue": 30}, "disableDuration": 1},
      {"$type": "ProjectileExplosive"},
      {"$type": "Explosion", "explosionRadius": 3, "damagesUp": {"defaultValue": 10}, "reduceDamagesWithDist": false},
      {"$type": "SphereCollider", "radius": 0.2, "isTrigger": true}]})",
           "templates/rocket");
  // The victim's sphere begins at z = 6.5, out of touch of a shot that stops near 5 but within its
  // blast radius of 3, so the damage can come from the explosion alone.
  Damageable* victim = Target({0, 0, 7}, 100);
  auto* shot = Fire<ProjectileStraight>("templates/rocket", {0, 0, 0}, {0, 0, 1});
  auto* explosive = shot->GetComponent<ProjectileExplosive>();
  GameObject* wall = Make("Wall", dynamic);
  // The wall has no Damageable, which is what makes it scenery here.
  explosive->OnTriggerEnter(*wall->AddComponent<BoxCollider>());
  EXPECT_FALSE(explosive->exploded) << "scenery does not set it off";
  EXPECT_FALSE(shot->disabled);
  // Five units at 30 units/s take 10 frames, so the explosion falls well within these 30.
  Frames(30);
  EXPECT_TRUE(shot->disabled);
  EXPECT_TRUE(explosive->exploded);
  EXPECT_EQ(victim->CurrentHp(), 90) << "once, from where it stopped";
  // The shot moves 0.5 units per frame and may pass its range by a step, hence the tolerance of
  // 0.6.
  EXPECT_NEAR(shot->transform().position().z, 5, 0.6f);
  // Reused from its pool, it explodes again.
  Frames(60);
  // The flight ended around frame 10 and the lingering takes 60 more, so after 90 frames the
  // instance is back in its pool. Being handed the same one keeps the explosive pointer usable
  // below.
  auto* again = Fire<ProjectileStraight>("templates/rocket", {0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(again, shot);
  EXPECT_FALSE(explosive->exploded);
  Frames(30);
  EXPECT_EQ(victim->CurrentHp(), 80);
}

}  // namespace
}  // namespace sky
