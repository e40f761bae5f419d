/*
 * Extends the core fixture with enemies: three unit templates made from one JSON pattern, a pools
 * manager, and spawn settings for the waves and the boss of the first level. The base constructor
 * has already built the definitions and the scene, so this one only adds to them. The helpers
 * start a run, deal damage and count the pooled objects of a template.
 */
#include "enemies/enemies_fixture.h"

namespace sky::test {
namespace {

// Each optional piece brings its own trailing comma, so the JSON stays valid with or without it.
// The crash flag picks the component that handles a death: PlaneCrashDestroy or DamageableDestroy.
std::string UnitJson(const std::string& name, const std::string& zone, bool pooled, bool crash, int hp) {
  return R"({"name": ")" + name + R"(", "components": [)" + (pooled ? R"({"$type": "PooledObject"},)" : "") +
         R"({"$type": "AI", "planeController": {"ref": ".:PlaneController"}, "damageable": {"ref": ".:Damageable"},
              "behaviour": {"ref": ".:AIBehaviourChase"}, "damager": {"ref": ".:DamagerTrigger"},
              "zone": ")" + zone + R"(", "spawnY": 6, "killXp": 3, "ySMoothDuration": 0.5,
              "yCurve": [[0, 0, 1, 1], [1, 1, 1, 1]]},
             {"$type": "AIBehaviourChase", "chaseSpeed": 2},
             {"$type": "PlaneController", "rotationSpeed": 90, "forwardSpeed": 2},
             {"$type": "Damageable", "team": 1, "initHp": )" + std::to_string(hp) + R"(},
             {"$type": "DamagerTrigger", "enterDamages": 10, "team": 1},)" +
         (crash ? R"({"$type": "PlaneCrashDestroy", "damageable": {"ref": ".:Damageable"},
                      "plane": {"ref": ".:PlaneController"}, "fallSpeed": -60},)"
                : R"({"$type": "DamageableDestroy"},)") +
         R"({"$type": "Rigidbody"}, {"$type": "SphereCollider", "radius": 0.5, "isTrigger": true}]})";
}


}  // namespace

EnemiesFixture::EnemiesFixture() {
  GameObject* poolsGo = Make("Pools", &root->transform(), false);
  pools = poolsGo->AddComponent<PoolsManager>();
  // The container is inactive itself, so whatever is placed under it is inactive too.
  pools->poolsContainer = Ref<Transform>(&Make("Free", &poolsGo->transform(), false)->transform());
  poolsGo->SetActive(true);

  GameObject* p = LoadTree(UnitJson("Plane", "AIR", true, true, 100), "templates/unit_plane");
  GameObject* t = LoadTree(UnitJson("Tank", "GROUND", false, false, 50), "templates/unit_tank");
  GameObject* b = LoadTree(UnitJson("Boss", "AIR", false, false, 500), "templates/unit_boss");
  plane = p ? p->GetComponent<AI>() : nullptr;
  tank = t ? t->GetComponent<AI>() : nullptr;
  boss = b ? b->GetComponent<AI>() : nullptr;

  def.aiSpawnDef.maxAis = 25;
  def.aiSpawnDef.spawnRectSize = {30, 30, 30};
  // Equal distances and a zero angle take the spread out of where enemies appear.
  def.aiSpawnDef.spawnDistMin = def.aiSpawnDef.spawnDistMax = 10;
  def.aiSpawnDef.spawnAngleForwardMax = 0;
  def.aiSpawnDef.destroyDist = 50;
  AIPoolElem one;
  one.element.prefab = Ref<AI>(plane);
  waves.aiPool = {one};
  waves.spawnDelay = 2;
  waves.maxAis = 20;
  // A copy, so later changes to waves do not reach bossWaves; the level sees changes to either
  // through its pointers.
  bossWaves = waves;
  // Edits the level made by the base constructor; a test that replaces progression.levels loses
  // these spawn settings.
  LevelDef& level = progression.levels.front();
  level.aiSpawnDefLevel = &waves;
  level.aiBossSpawnDefLevel = &bossWaves;
  level.boss = Ref<AI>(boss);
  shooter = Make("Shooter", &root->transform());
}

Player* EnemiesFixture::Play() {
  // No frame runs between the two calls, so the caller gets the player before its first step.
  core->Warmup(0);
  core->Go();
  return CurrentPlayer();
}

void EnemiesFixture::Shoot(AI& ai, int damages) {
  // The damager and the launcher are the same plain object, so a hit needs no weapon or
  // projectile.
  DamagerData from;
  from.damager = Ref<Transform>(&shooter->transform());
  from.launcher = Ref<Transform>(&shooter->transform());
  ai.damageable->TakeDamages(damages, from, false);
}

int EnemiesFixture::UsedCount(const AI* prefab) {
  // Pools are found by the instance id of the template's game object; a template without a pool
  // counts as 0.
  const PoolsManager::Pool* pool = pools->GetPoolId(prefab->gameObject().GetInstanceID());
  return pool ? int(pool->usedObjets.size()) : 0;
}

int EnemiesFixture::FreeCount(const AI* prefab) {
  const PoolsManager::Pool* pool = pools->GetPoolId(prefab->gameObject().GetInstanceID());
  return pool ? int(pool->freeObjects.size()) : 0;
}

}  // namespace sky::test
