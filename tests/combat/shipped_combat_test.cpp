/*
 * Plays the shipped game scene with its real assets and checks that weapons, targets and pools
 * work together. The fixture loads the scene, warms up and starts its core, and takes the player
 * from it; tests then add items, drop practice targets and step the world while counters tally
 * shots, hits and kills. The expected totals are mostly lower limits, since exact results depend
 * on the shipped data. Each test also requires a log free of errors or of warnings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "combat/aim_target.h"
#include "combat/combat_counters.h"
#include "combat/target_dummy_ring.h"
#include "combat/weapon.h"
#include "combat/weapon_constant_orbiting_projectiles.h"
#include "combat/weapons_container_simple.h"
#include "core/core_controller.h"
#include "progression/items_def.h"
#include "support/test_world.h"
#include "toolkit/pools/pooled_object.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {
namespace {

// The shipped game scene with its weapons, practice targets and effects.
class ShippedCombat : public ::testing::Test {
 protected:
  ShippedCombat() {
    AssetDatabase& db = test::ShippedAssets();
    world = std::make_unique<World>();
    world->SetAssets(&db);
    if (GameObject* scene = db.Template("scenes/game")) world->Instantiate(*scene);
    core = world->FindObjectOfType<CoreController>();
    // Added before the run starts so that the first shots are counted. The player is only fetched
    // after Warmup and Go.
    counters = core->gameObject().AddComponent<CombatCounters>();
    core->Warmup(0);
    core->Go();
    player = core->CurrentPlayer();
  }
  // Frames with the plane turning round a circle about where it started, as a finger would.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // 1.2 radians a second, or 0.02 a frame. The heading is kept between calls, so a later call
      // carries on round the circle without a sudden turn.
      heading += 1.2f / 60;
      player->planeController->SetTargetDir({std::cos(heading), 0, std::sin(heading)});
      world->Step(1.0f / 60);
    }
  }
  void DropTargets() {
    world->FindObjectOfType<TargetDummyRing>()->Drop(player->transform().position(), core->dynamicCont.get());
  }
  std::vector<const ItemDef*> WeaponItems() const {
    std::vector<const ItemDef*> out;
    for (const ItemDef* item : core->def->itemsDef->allItems)
      if (item->weaponPrefab) out.push_back(item);
    return out;
  }

  // Declared before the world, so it captures messages from loading the scene and is still there
  // while the world is destroyed.
  LogCapture log;
  std::unique_ptr<World> world;
  CoreController* core = nullptr;
  CombatCounters* counters = nullptr;
  Player* player = nullptr;
  float heading = 0;
};

TEST_F(ShippedCombat, ThePlaneStartsWithTheForwardGunAndItDestroysThePracticeTargets) {
  const auto& handlers = player->weaponsContainer->AllHandlers();
  ASSERT_EQ(handlers.size(), 1u);
  EXPECT_EQ(handlers[0]->gameObject().name(), "WeaponHandler_ForwardGun");
  DropTargets();
  Frames(600);
  EXPECT_GT(counters->shots, 10);
  EXPECT_GT(counters->hits, 5);
  EXPECT_GE(counters->kills, 3) << "shots=" << counters->shots << " hits=" << counters->hits;
  // The message after << is only evaluated when the check fails, so [0] is not reached with an
  // empty list.
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error)[0];
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << log.Texts(LogLevel::Warning)[0];
}

TEST_F(ShippedCombat, EveryWeaponItemHasItsLevelsAndFiresAtItsTopLevel) {
  const std::vector<const ItemDef*> weapons = WeaponItems();
  EXPECT_EQ(weapons.size(), 7u);
  for (const ItemDef* item : weapons) {
    SCOPED_TRACE(item->itemName);
    EXPECT_GE(item->levels.size(), 4u);
    // Each AddItem raises the item by one level, and the first one mounts it. The gun the plane
    // starts with already has a level, so with 4 levels it needs 3 more calls and a new item needs
    // 4.
    for (size_t i = player->itemsController.GetItemHandler(item) ? 1 : 0; i < item->levels.size(); ++i)
      player->itemsController.AddItem(item);
    EXPECT_TRUE(player->itemsController.GetItemHandler(item)->AtMax());
  }
  // The starting gun is among the weapon items, so equal counts mean that later levels did not
  // mount a second copy.
  ASSERT_EQ(player->weaponsContainer->AllHandlers().size(), weapons.size()) << "one weapon per item, mounted once";
  DropTargets();
  Frames(300);
  for (const Ref<WeaponHandlerSimple>& h : player->weaponsContainer->AllHandlers()) {
    SCOPED_TRACE(h->gameObject().name());
    const Weapon* w = h->GetWeapon();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(h->Stats(), nullptr) << "the item's stats";
    // An orbiting weapon is judged by the projectiles it keeps in the air, one for each whole unit
    // of its count, and not by a shot time.
    if (const auto* ring = dynamic_cast<const WeaponConstantOrbitingProjectiles*>(w))
      EXPECT_EQ(int(ring->projectiles.size()), int(ring->projectileCount.Value()));
    else
      EXPECT_NE(w->LastShotTime, Weapon::kNeverShot) << "it has fired";
  }
  EXPECT_GE(counters->kills, 8) << "every target down";
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error)[0];
}

// The enemies' gun: mounted without stats, switched on and aimed at the player.
TEST_F(ShippedCombat, TheEnemyGunShootsItsRoundShotsAtThePlayer) {
  GameObject* enemy = world->CreateGameObject("Enemy", core->dynamicCont.get());
  enemy->transform().SetPosition(player->transform().position() + glm::vec3(12, 0, 0));
  auto* weapons = world->CreateGameObject("Weapons", &enemy->transform())->AddComponent<WeaponsContainerSimple>();
  weapons->AddWeapon(world->assets()->Template<Weapon>("templates/combat/weapon_enemy_gun"), nullptr);
  weapons->SetShooting(true);
  weapons->SetCustomAim(player->GetComponent<AimTarget>());
  world->Step(1.0f / 60);
  player->planeController->forwardSpeed = 0;  // a sitting target (once it has read its speed)
  const int hp = player->damageable->CurrentHp();
  // 3 s is enough for the second shot, 1.6 s after the first, to arrive. At that interval a third
  // would leave only after about 3.2 s, so exactly one hit of 8 is expected.
  for (int i = 0; i < 180; ++i) world->Step(1.0f / 60);
  // The first shot leaves while the aim is still turning (straight ahead, past the player); the
  // second, 1.6 s later, is on target.
  EXPECT_EQ(player->damageable->CurrentHp(), hp - 8);
  EXPECT_GE(counters->shots, 2);
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error)[0];
}

// After a run is cleaned up, every shot and effect is back in its pool.
TEST_F(ShippedCombat, CleaningUpTheRunLeavesNoShotOrEffectOutsideItsPool) {
  // A missing handler means the item is not owned yet, so the loop first adds it and then raises
  // it until it is at its maximum.
  for (const ItemDef* item : WeaponItems())
    while (!player->itemsController.GetItemHandler(item) || !player->itemsController.GetItemHandler(item)->AtMax())
      player->itemsController.AddItem(item);
  DropTargets();
  Frames(40);  // shots, blasts and bursts in full swing
  // Makes sure that shots and effects are really out before the cleanup; otherwise the checks on
  // empty pools would pass without testing anything.
  std::map<std::string, size_t> used;
  for (const auto& [id, pool] : PoolsManager::Instance()->pools)
    if (!pool.usedObjets.empty()) used[pool.prefab->gameObject().name()] = pool.usedObjets.size();
  EXPECT_GE(used.size(), 5u) << "shots and effects of several kinds are out";
  core->CleanupDynamicCont();
  Frames(1);
  for (const auto& [id, pool] : PoolsManager::Instance()->pools) {
    SCOPED_TRACE(pool.prefab ? pool.prefab->gameObject().name() : std::string("?"));
    EXPECT_TRUE(pool.usedObjets.empty());
    // Also catches objects that were destroyed instead of returned: they would be gone from the
    // used list but still counted in the total.
    EXPECT_EQ(int(pool.freeObjects.size()), pool.totalObjectsCount);
  }
  EXPECT_TRUE(core->dynamicCont->gameObject().GetComponentsInChildren<PooledObject>(true).empty());
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << log.Texts(LogLevel::Warning)[0];
}

}  // namespace
}  // namespace sky
