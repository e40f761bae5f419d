/*
 * Sets up and takes down the small combat scene that the combat tests share. The constructor saves
 * the process-wide layer names, collision rows and transform sync setting, installs its own, then
 * builds the pools and loads the bullet and gun templates. Target and MakePlane add objects under
 * Dynamic, and the destructor drops the world before it puts the saved settings back.
 */
#include "combat/combat_world.h"

#include "engine/object/layers.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace sky::test {
namespace {

// The layers and collisions of assets/defs/physics.json.
const std::vector<std::string> kLayers = {"Default", "Player", "PlayerBullet", "Ai", "AiBullet", "Ground", "Cloud"};
// Each pair is listed from both sides, as with Player and Cloud, because the rows are filled in
// one direction only. A change to one line needs its counterpart in the other layer's line.
const std::vector<std::pair<std::string, std::vector<std::string>>> kCollisions = {
    {"Default", {"Default", "Player", "PlayerBullet", "Ai", "AiBullet"}},
    {"Player", {"Default", "Ai", "AiBullet", "Ground", "Cloud"}},
    {"PlayerBullet", {"Default", "Ai"}},
    {"Ai", {"Default", "Player", "PlayerBullet", "Ground"}},
    {"AiBullet", {"Default", "Player"}},
    {"Ground", {"Player", "Ai"}},
    {"Cloud", {"Player"}},
};

// At 20 units/s the 30 units of range last 1.5 s, or 90 frames, before the 0.3 s of lingering.
const char* kBullet = R"({
  "name": "TestBullet", "layer": "PlayerBullet",
  "components": [
    {"$type": "PooledObject"},
    {"$type": "ProjectileStraight", "team": 0, "maxDistance": 30, "disableDuration": 0.3,
     "speedForward": {"defaultValue": 20}, "collider": {"ref": ".:SphereCollider"},
     "visual": {"ref": "Visual"}, "trail": {"ref": ".:TrailRenderer"}},
    {"$type": "ProjectileHitDamages", "projectile": {"ref": ".:ProjectileStraight"}, "damageUp": {"defaultValue": 10}},
    {"$type": "SphereCollider", "radius": 0.2, "isTrigger": true},
    {"$type": "TrailRenderer", "time": 0.5}
  ],
  "children": [{"name": "Visual"}]
})";

// Names the bullet template as its projectile, so the constructor loads the bullet first.
const char* kGun = R"({
  "name": "TestGun",
  "components": [
    {"$type": "Weapon", "autoShootDelay": {"defaultValue": 0.5}, "projectileCount": {"defaultValue": 1},
     "unlockState": {"defaultValue": 1}, "projectileLauncher": {"ref": ".:ProjectileLauncher"},
     "aimDef": {"aimMaxSpeed": -1, "type": "AIM_AUTO_NEAR", "aimAutoRadius": 30}},
    {"$type": "ProjectileLauncher", "projectilePrefab": "templates/test_bullet", "spawnOrigin": {"ref": "Muzzle"}}
  ],
  "children": [{"name": "Muzzle"}]
})";

}  // namespace

CombatWorld::CombatWorld() {
  // The saving must come before the first setter below, or the destructor would restore the test's
  // own settings.
  for (int i = 0; i < Layers::kCount; ++i) {
    savedNames_.push_back(Layers::LayerToName(i));
    savedRows_[i] = LayerMatrix::MaskOf(i);
  }
  savedAutoSync_ = Physics::autoSyncTransforms();
  Physics::SetAutoSyncTransforms(true);
  Layers::SetNames(kLayers);
  // One bit mask per layer, with a bit for each layer it collides with. PlayerBullet is layer 2
  // and meets Default (0) and Ai (3), so rows[2] becomes 1 + 8 = 9. The names have to be set
  // beforehand, since NameToLayer turns them into these indexes.
  uint32_t rows[32] = {};
  for (const auto& [layer, others] : kCollisions)
    for (const std::string& other : others) rows[Layers::NameToLayer(layer)] |= 1u << Layers::NameToLayer(other);
  LayerMatrix::SetRows(rows);

  world->clock().fixedDeltaTime = kFrame;
  // Made inactive and switched on once the container is set, so the manager does not become active
  // without it.
  GameObject* poolsGo = Make("Pools", nullptr, false);
  Transform* free = &Make("Free", &poolsGo->transform(), false)->transform();
  pools = poolsGo->AddComponent<PoolsManager>();
  pools->poolsContainer = Ref<Transform>(free);
  poolsGo->SetActive(true);
  dynamic = &Make("Dynamic")->transform();

  LoadTree(kBullet, "templates/test_bullet");
  LoadTree(kGun, "templates/test_gun");
}

CombatWorld::~CombatWorld() {
  // Objects are destroyed while the layers and sync setting they ran with still hold.
  world.reset();
  Layers::SetNames(savedNames_);
  LayerMatrix::SetRows(savedRows_);
  Physics::SetAutoSyncTransforms(savedAutoSync_);
}

// Stays inactive until the team, hit points and radii are set, so the components become active
// with their final values. The layer is "Ai" whatever the team, which keeps even a player-team
// target within reach of PlayerBullet colliders.
Damageable* CombatWorld::Target(const glm::vec3& at, int hp, float radius, int team) {
  GameObject* go = Make("Target", dynamic, false);
  go->SetLayer(Layers::NameToLayer("Ai"));
  go->transform().SetPosition(at);
  auto* health = go->AddComponent<Damageable>();
  health->team = team;
  health->initHp = hp;
  go->AddComponent<AimTarget>()->collisionRadius = radius;
  go->AddComponent<Rigidbody>();
  go->AddComponent<SphereCollider>()->radius = radius;
  go->SetActive(true);
  return health;
}

// The Weapons child is added under an inactive root, so the helper and the container become active
// together at the end, after the search radius is set.
CombatWorld::Plane CombatWorld::MakePlane(const glm::vec3& at, float searchRadius) {
  Plane p;
  p.root = Make("Plane", dynamic, false);
  p.root->transform().SetPosition(at);
  p.helper = p.root->AddComponent<AimHelper>();
  p.helper->maxRadius = searchRadius;
  p.weapons = Make("Weapons", &p.root->transform())->AddComponent<WeaponsContainerSimple>();
  p.root->SetActive(true);
  return p;
}

// Returns -1 when the template or its PooledObject is not found, which keeps a mistyped id apart
// from a pool with 0 instances in use.
int CombatWorld::UsedCount(const std::string& id) {
  const PooledObject* prefab = TemplateComponent<PooledObject>(id);
  return prefab ? int(pools->GetPoolFromPrefab(*prefab).usedObjets.size()) : -1;
}

int CombatWorld::FreeCount(const std::string& id) {
  const PooledObject* prefab = TemplateComponent<PooledObject>(id);
  return prefab ? int(pools->GetPoolFromPrefab(*prefab).freeObjects.size()) : -1;
}

}  // namespace sky::test
