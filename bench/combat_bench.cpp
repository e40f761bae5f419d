#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "combat/aim_target.h"
#include "combat/damageable.h"
#include "combat/projectile_launcher.h"
#include "combat/weapon.h"
#include "core/core_def.h"
#include "core/core_def_provider.h"
#include "engine/assets/asset_database.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/math/seeded_random.h"
#include "engine/object/layers.h"
#include "engine/object/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "player/player.h"
#include "player/player_def.h"
#include "shipped_assets.h"
#include "toolkit/audio/sfx_voices.h"
#include "toolkit/pools/pooled_object.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kTargets = 300;
constexpr int kLiveShots = 2000;
constexpr float kField = 30;  // targets fly within this distance of the plane's circle centre

const char* const kWeaponItems[] = {"forward_gun", "spread_gun", "homing_missiles", "bombs",
                                    "boomerang_blades", "orbiting_shields", "plasma_orb"};
const char* const kShotTemplates[] = {"shot_gun_bullet", "shot_spread_pellet", "shot_missile", "shot_bomb",
                                      "shot_blade", "shot_shield", "shot_plasma_orb"};
// Extra launches, per weapon in the order of kWeaponItems, weighted so that every kind keeps a
// fair share of the live shots (short-lived straight shots need more launches).
const int kLaunchWeights[] = {40, 24, 14, 6, 4, 0, 2};

struct Target {
  Rigidbody* body;
  AimTarget* mark;
  glm::vec3 center;
  float orbit, speed, angle;
};

// The player's plane (the shipped template) with the seven weapons of its items at their top
// level, circling among 300 enemy-team targets that circle too, with extra shots launched from
// its weapons before each step until 2000 are in flight. Queries see the last fixed step's
// positions, as in the game scene.
struct CombatScene {
  World world;
  Player* player = nullptr;
  PoolsManager* pools = nullptr;
  std::vector<Target> targets;
  std::vector<ProjectileLauncher*> launchers;  // by weapon, null for the orbiting one
  std::vector<const PooledObject*> shotPrefabs;
  SeededRandom random{7};
  bool savedSync = Physics::autoSyncTransforms();
  float heading = 0;
  int launchCursor = 0;
  int64_t extraLaunches = 0;

  CombatScene() {
    // The weapons' aim jitter, spread and crits draw from the global source: a fixed seed keeps
    // the hits a step the same from run to run, so runs compare.
    Random::InitState(7);
    AssetDatabase& db = bench::ShippedAssets();
    world.SetAssets(&db);
    Physics::SetAutoSyncTransforms(false);
    world.clock().fixedDeltaTime = kStep;
    GameObject* game = world.CreateGameObject("Game");
    const CoreDef* def = db.Definition<CoreDef>("defs/core");
    game->AddComponent<CoreDefProvider>()->coreDef = def;
    GameObject* poolsGo = world.CreateGameObject("Pools", &game->transform(), false);
    pools = poolsGo->AddComponent<PoolsManager>();
    pools->poolsContainer = Ref<Transform>(&world.CreateGameObject("Free", &poolsGo->transform(), false)->transform());
    poolsGo->SetActive(true);
    // The shots', hits' and blasts' sounds go through the scene's voices, as in the game.
    world.CreateGameObject("Voices", &game->transform())->AddComponent<SFXVoices>();
    Transform* dynamic = &world.CreateGameObject("Dynamic", &game->transform())->transform();
    dynamic->SetChildOrderKept(false);  // as the core controller does with its container

    player = world.Instantiate(*def->player->prefab, dynamic, false);
    player->transform().SetPosition({0, def->yGamePlay, 0});
    player->gameObject().SetActive(true);
    player->Setup();
    for (const char* key : kWeaponItems) {
      const ItemDef* item = db.Definition<ItemDef>(std::string("defs/items/") + key);
      const int levels = int(item->levels.size());
      for (int i = 0; i < levels; ++i) player->itemsController.AddItem(item);
    }
    player->Go();
    for (const Ref<WeaponHandlerSimple>& h : player->weaponsContainer->AllHandlers()) {
      Weapon* w = h->GetWeapon();
      launchers.push_back(w ? w->projectileLauncher.get() : nullptr);
    }
    for (const char* name : kShotTemplates)
      shotPrefabs.push_back(db.Template(std::string("templates/combat/") + name)->GetComponent<PooledObject>());

    const int ai = Layers::NameToLayer("Ai");
    for (int i = 0; i < kTargets; ++i) {
      GameObject* go = world.CreateGameObject("Target", dynamic, false);
      go->SetLayer(ai);
      auto* health = go->AddComponent<Damageable>();
      health->team = 1;
      health->initHp = 1000000000;
      Target t{go->AddComponent<Rigidbody>(), go->AddComponent<AimTarget>(),
               glm::vec3(Range(-kField, kField), def->yGamePlay, Range(-kField, kField)), Range(3, 10), 0,
               Range(0, 6.28f)};
      t.mark->collisionRadius = 0.8f;
      t.speed = Range(4, 8) / t.orbit;
      go->AddComponent<SphereCollider>()->radius = 0.8f;
      go->transform().SetPosition(Where(t));
      go->SetActive(true);
      targets.push_back(t);
    }
  }
  ~CombatScene() { Physics::SetAutoSyncTransforms(savedSync); }

  float Range(float lo, float hi) { return lo + float(random.NextDouble()) * (hi - lo); }
  static glm::vec3 Where(const Target& t) {
    return t.center + glm::vec3(std::cos(t.angle), 0, std::sin(t.angle)) * t.orbit;
  }

  // Plays a minute for the pools and scratch lists to reach their working sizes, then gives
  // every pool a quarter more, as a scene's preload list would: the numbers in flight wander.
  void WarmUp() {
    for (int i = 0; i < 3600; ++i) {
      Drive();
      Frame();
    }
    for (auto& [id, pool] : pools->pools)
      if (const PooledObject* prefab = pool.prefab.get()) pools->GrowPool(pool, *prefab, pool.totalObjectsCount / 4 + 1);
    for (int i = 0; i < 600; ++i) {
      Drive();
      Frame();
    }
  }

  int LiveShots() {
    int n = 0;
    for (const PooledObject* prefab : shotPrefabs) n += int(pools->GetPoolFromPrefab(*prefab).usedObjets.size());
    return n;
  }

  // What the rest of the game does between steps: the targets fly and the finger steers the
  // plane round the field.
  void Drive() {
    for (Target& t : targets) {
      t.angle += t.speed * kStep;
      t.body->MovePosition(Where(t));
    }
    // A point running round a circle of radius 15 about the field's centre, at the plane's speed.
    heading += 0.6f * kStep;
    const glm::vec3 chase = glm::vec3(std::cos(heading), 0, std::sin(heading)) * 15.0f - player->transform().position();
    player->planeController->SetTargetDir({chase.x, 0, chase.z});
  }

  // Extra shots from the plane's weapons, as more weapons firing would launch them, keeping
  // 2000 in flight. Launching is half of the pools' traffic, so it counts with the step.
  void TopUpShots() {
    for (int live = LiveShots(); live < kLiveShots; ++live) {
      // The next weapon in the weighted round.
      int weapon = 0;
      for (int acc = 0, pick = launchCursor++ % 90; weapon < 7; ++weapon)
        if ((acc += kLaunchWeights[weapon]) > pick) break;
      ProjectileLauncher* launcher = weapon < 7 ? launchers[size_t(weapon)] : nullptr;
      if (!launcher) continue;
      const Target& t = targets[size_t(random.Next(kTargets))];
      launcher->LaunchProjectile(t.body->transform().position(), t.mark, 1, launchCursor % 3);
      ++extraLaunches;
    }
  }

  void Frame() {
    TopUpShots();
    world.Step(kStep);
  }
};

// One frame of the combat at 60 frames per second, which holds one fixed step: the extra
// launches, aims, firing, motion of every shot, contacts and hit damage, blasts, zones, returns
// to the pools and the effects' particles. Kept out of line so callgrind can count it alone:
//   valgrind --tool=callgrind --toggle-collect='*CombatFrame(*' skyswarm_bench --benchmark_filter=BM_CombatStep
// then divide the instructions collected by the calls of CombatFrame (callgrind_annotate
// --tree=caller shows them); the fixed step alone is World::FixedStep's inclusive count.
[[gnu::noinline]] void CombatFrame(CombatScene& scene) { scene.Frame(); }

void BM_CombatStep(benchmark::State& state) {
  // No log capture: it would keep (and allocate) the loop shots' distance lines, which the
  // game writes without one.
  CombatScene scene;
  scene.WarmUp();
  int64_t hits = 0, frames = 0, live = 0;
  for (const Target& t : scene.targets) {
    Damageable* d = t.body->GetComponent<Damageable>();
    d->onHit.Add([&hits](const DamageableHitData&) { ++hits; });
  }
  const uint64_t allocationsBefore = bench::AllocationCount();
  const int64_t launchesBefore = scene.extraLaunches;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Drive();
    state.ResumeTiming();
    CombatFrame(scene);
    ++frames;
    live += scene.LiveShots();
  }
  state.counters["allocs/step"] = double(bench::AllocationCount() - allocationsBefore) / double(frames);
  state.counters["hits/step"] = double(hits) / double(frames);
  // Still in flight at the end of the step, and launched on top of the weapons' own fire.
  state.counters["liveShots"] = double(live) / double(frames);
  state.counters["extraLaunches/step"] = double(scene.extraLaunches - launchesBefore) / double(frames);
}
BENCHMARK(BM_CombatStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky
