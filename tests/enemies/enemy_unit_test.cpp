/*
 * Follows single enemy units through their lives: stats scaled at setup, height taken from their
 * zone, removal when too far from the player, and reuse from the pool after a crash. Each test
 * starts the run, spawns through the spawner so that the unit is set up as in play, then steps
 * frames of 0.02 s and reads its state. Definitions and templates must be changed before the spawn
 * that is to show them.
 */
#include <gtest/gtest.h>

#include "enemies/enemies_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "player/plane_crash_destroy.h"
#include "player/player.h"

namespace sky {
namespace {

using EnemyUnit = test::EnemiesFixture;

TEST_F(EnemyUnit, SetupScalesHitPointsAndContactDamageByLevelAndRunLevel) {
  Player* player = Play();
  // Set before the spawn because the run level enters the unit's stats when it is set up.
  player->levelHandler->SetLevel(3);
  registry->Setup(player, AiStatsModifier{2, 2}, AiStatsModifier{1.1f, 1.2f});
  AI* ai = Spawn(plane, {0, 6, 10});
  // 1.1^3 x 2 x 100 = 266.2 and 1.2^3 x 2 x 10 = 34.56, cut toward zero.
  EXPECT_EQ(ai->damageable->InitHp(), 266);
  EXPECT_EQ(ai->damageable->CurrentHp(), 266);
  EXPECT_EQ(ai->damager->enterDamages, 34);
  // Checks the factors themselves, before they meet the authored values and are cut to integers:
  // the level's factor times the run-level factor to the power of the run level, 2 x 1.1^3 =
  // 2.662.
  const AiStatsModifier m = AI::GetFinalStatsModifier(3, AiStatsModifier{2, 2}, AiStatsModifier{1.1f, 1.2f});
  EXPECT_FLOAT_EQ(m.hpMult, 2.662f);
  EXPECT_FLOAT_EQ(m.damagesMult, 3.456f);
}

TEST_F(EnemyUnit, AnAirUnitGlidesFromItsSpawnHeightAndOnlyThenTakesItsLook) {
  // The height the unit must end at; set before the run and the spawn so that the unit takes it as
  // `gameY`.
  def.yGamePlay = 5;
  Player* player = Play();
  GameObject* go = LoadTree(R"({"name": "Glider", "components": [
      {"$type": "AI", "planeController": {"ref": ".:PlaneController"}, "damageable": {"ref": ".:Damageable"},
       "behaviour": {"ref": ".:AIBehaviourChase"}, "zone": "AIR", "spawnY": 30, "ySMoothDuration": 2,
       "yCurve": [[0, 0, 1, 1], [1, 1, 1, 1]]},
      {"$type": "AIBehaviourChase"}, {"$type": "PlaneController", "forwardSpeed": 0}, {"$type": "Damageable"}],
    "children": [{"name": "Body", "components": [{"$type": "MeshRenderer"}]}]})",
                                  "templates/glider");
  ASSERT_NE(go, nullptr);
  AI* glider = go->GetComponent<AI>();
  // The look is wired on the template by hand, so it has to be complete before Spawn() is called
  // below.
  glider->renderer = Ref<MeshRenderer>(go->transform().Find("Body")->gameObject().GetComponent<MeshRenderer>());
  glider->initMat = Material::Create("Lit");
  glider->defaultMat = Material::Create("Lit");
  AI* ai = Spawn(glider, {0, 6, 10});
  // Taken from the spawned unit, not from the template, since it is the unit's look that changes.
  MeshRenderer* body = ai->renderer.get();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->sharedMaterialPtr(), ai->initMat);
  EXPECT_FLOAT_EQ(ai->transform().position().y, 30);
  EXPECT_FLOAT_EQ(ai->gameY, 5);
  StepFrames(1);  // the first physics step starts the ease
  EXPECT_FLOAT_EQ(ai->transform().position().y, 30);
  // Half of the 2 s. The curve is a straight line, so the unit is halfway from 30 to 5: 30 - 12.5
  // = 17.5.
  StepFrames(50);
  EXPECT_NEAR(ai->transform().position().y, 17.5f, 1e-3f);
  EXPECT_EQ(body->sharedMaterialPtr(), ai->initMat);
  StepFrames(50);
  EXPECT_FLOAT_EQ(ai->transform().position().y, 5);
  EXPECT_EQ(body->sharedMaterialPtr(), ai->defaultMat) << "at its height, in its own colours";
  // A negative start time means that no ease is running any more.
  EXPECT_LT(ai->ySmoothStart, 0);
  (void)player;
}

// Three rules side by side: a water unit ignores its `spawnY` of 30 and sits at 0, an air unit
// takes its own spawn height instead of the 9 it was given, and a ground unit keeps the given
// height and then eases down to 0.
TEST_F(EnemyUnit, EachZoneTakesItsOwnHeight) {
  Play();
  GameObject* go = LoadTree(R"({"name": "Boat", "components": [
      {"$type": "AI", "planeController": {"ref": ".:PlaneController"}, "damageable": {"ref": ".:Damageable"},
       "behaviour": {"ref": ".:AIBehaviourChase"}, "zone": "WATER", "spawnY": 30},
      {"$type": "AIBehaviourChase"}, {"$type": "PlaneController"}, {"$type": "Damageable"}]})",
                            "templates/boat");
  ASSERT_NE(go, nullptr);
  const AI* boat = Spawn(go->GetComponent<AI>(), {0, 6, 10});
  EXPECT_FLOAT_EQ(boat->transform().position().y, 0) << "on the sea at once";
  const AI* flyer = Spawn(plane, {0, 9, 10});
  EXPECT_FLOAT_EQ(flyer->transform().position().y, 6) << "at its spawn height";
  EXPECT_FLOAT_EQ(flyer->gameY, 6);
  AI* ground = Spawn(tank, {0, 6, 10});
  EXPECT_FLOAT_EQ(ground->transform().position().y, 6) << "where it was put, easing down from there";
  EXPECT_FLOAT_EQ(ground->gameY, 0);
  // 0.6 s, enough for the ground unit's ease to finish.
  StepFrames(30);
  EXPECT_FLOAT_EQ(ground->transform().position().y, 0);
}

TEST_F(EnemyUnit, BeyondTheDestroyDistanceItDiesUnpaidButTheBossNever) {
  Player* player = Play();
  AI* far = Spawn(tank, {51, 0, 0});  // 51 in 3D from the player at (0, 6, 0): sqrt(51^2 + 36) > 50
  // sqrt(48^2 + 36) is about 48.4, just inside the limit of 50.
  AI* near = Spawn(tank, {48, 0, 0});
  AI* bossUnit = spawner->SpawnBoss();
  ASSERT_NE(bossUnit, nullptr);
  bossUnit->transform().SetPosition({500, 6, 0});
  const int xpBefore = player->levelHandler->CurrentXp();
  // A Ref can be tested after the unit is removed, when the raw pointer must no longer be used.
  Ref<AI> farRef(far);
  StepFrames(1);
  EXPECT_FALSE(farRef) << "removed";
  EXPECT_TRUE(near->damageable->Alive());
  EXPECT_TRUE(bossUnit->damageable->Alive()) << "the boss is never too far";
  EXPECT_EQ(player->levelHandler->CurrentXp(), xpBefore);
  EXPECT_EQ(core->currenciesController.CurrenciesWon(), 0);
  // The near tank and the boss remain.
  EXPECT_EQ(registry->Count(), 2);
}

// The plane lives twice on the same object, so whatever the first life switched off or attached
// must be undone before the second. Falling, flight, ramming, hit points and rewards are checked
// in turn.
TEST_F(EnemyUnit, APooledPlaneThatCrashedFliesAgainWithOneLifeOfListeners) {
  Player* player = Play();
  AI* first = Spawn(plane, {0, 6, 10});
  Shoot(*first, 40);
  EXPECT_EQ(first->damageable->CurrentHp(), 60);
  Shoot(*first, 1000);
  // Fetched in the first life and read again in the second, which works because the pool hands
  // back the same object.
  auto* crash = first->GetComponent<PlaneCrashDestroy>();
  EXPECT_TRUE(crash->falling);
  EXPECT_FALSE(first->planeController->enabled()) << "a crash switches the flight off";
  EXPECT_FALSE(first->damager->enabled()) << "a wreck does not ram";
  // At 0.02 s a frame it falls 1.2 units, so 6 units take 5 frames; 10 leave a margin.
  StepFrames(10);  // falls 60 units/s from 6: on the ground, back to its pool
  EXPECT_EQ(FreeCount(plane), 1);
  EXPECT_EQ(player->levelHandler->CurrentXp(), 3);
  EXPECT_EQ(core->currenciesController.CurrenciesWon(), 1);

  AI* again = Spawn(plane, {5, 6, 10});
  EXPECT_EQ(again, first) << "the same plane, taken again";
  EXPECT_FALSE(crash->falling);
  EXPECT_TRUE(again->planeController->enabled());
  EXPECT_TRUE(again->planeController->Started());
  EXPECT_TRUE(again->damager->enabled());
  EXPECT_EQ(again->damageable->CurrentHp(), 100) << "the authored hit points, scaled once";
  EXPECT_EQ(again->damager->enterDamages, 10);
  const glm::vec3 before = again->transform().position();
  StepFrames(5);
  EXPECT_NE(again->transform().position(), before) << "it flies";
  EXPECT_EQ(registry->Count(), 1);
  Shoot(*again, 1000);
  // It leaves the list at its death, without waiting for the wreck to land.
  EXPECT_EQ(registry->Count(), 0);
  // 3 from each life. A listener left over from the first life would pay a second time for this
  // kill and give 9.
  EXPECT_EQ(player->levelHandler->CurrentXp(), 6) << "one reward per life, not two";
  EXPECT_EQ(core->currenciesController.CurrenciesWon(), 2);
}

}  // namespace
}  // namespace sky
