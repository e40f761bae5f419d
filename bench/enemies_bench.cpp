#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "app/dev_harness.h"
#include "app/required_assets.h"
#include "core/core_controller.h"
#include "enemies/ai.h"
#include "enemies/ai_spawner_controller.h"
#include "enemies/ais_controller.h"
#include "engine/assets/asset_database.h"
#include "engine/math/seeded_random.h"
#include "engine/object/world.h"
#include "engine/platform/app_runner.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/input.h"
#include "player/player.h"
#include "shipped_assets.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kLiveEnemies = 150;
constexpr int kImmortalHp = 1000000000;

const char* const kWeaponItems[] = {"forward_gun", "spread_gun", "homing_missiles", "bombs",
                                    "boomerang_blades", "orbiting_shields", "plasma_orb"};
// The kinds that come in waves, from their pools, and are replaced as they die.
const char* const kWaveKinds[] = {"enemy_chaser", "enemy_kamikaze", "enemy_gunship", "enemy_boat", "enemy_tank"};
// Placed once and kept for the whole measure, as a section's turrets and the boss are.
constexpr int kTurrets = 12;

// The shipped game scene in play at level 0, the plane's seven weapons at their top level and
// unhurt, 150 enemies of every kind around it (waves from the pools topped up between steps, a
// dozen turrets and the boss kept), all shooting at it.
struct FightScene {
  World world;
  CoreController* core = nullptr;
  Player* player = nullptr;
  AisController* registry = nullptr;
  AiSpawnerController* spawner = nullptr;
  PoolsManager* pools = nullptr;
  std::vector<const AI*> waveKinds;
  SeededRandom random{11};
  float heading = 0;
  int next = 0;
  int64_t spawned = 0;

  FightScene() {
    AssetDatabase& db = bench::ShippedAssets();
    world.SetAssets(&db);
    world.Instantiate(*db.Template("scenes/game"));
    core = world.FindObjectOfType<CoreController>();
    pools = world.FindObjectOfType<PoolsManager>();
    registry = core->aisController.get();
    spawner = core->aisSpawner.get();
    core->Warmup(0);
    world.Step(kStep);
    core->Go();
    spawner->Stop();  // the bench keeps its own population
    // The countdown would bring the boss and end the phase: the boss comes now, and stays.
    core->levelTimeController->StartLevel(1e9f);
    player = core->CurrentPlayer();
    player->damageable->SetInitHp(kImmortalHp);
    for (const char* key : kWeaponItems) {
      const ItemDef* item = db.Definition<ItemDef>(std::string("defs/items/") + key);
      for (size_t i = 0; i < item->levels.size(); ++i) player->itemsController.AddItem(item);
    }
    player->Go();
    for (const char* name : kWaveKinds)
      waveKinds.push_back(db.Template(std::string("templates/enemies/") + name)->GetComponent<AI>());
    const AI* turret = db.Template("templates/enemies/enemy_turret")->GetComponent<AI>();
    for (int i = 0; i < kTurrets; ++i)
      if (AI* t = spawner->SpawnAi(turret, Around(10, 25))) t->damageable->SetInitHp(kImmortalHp);
    if (AI* boss = spawner->SpawnBoss()) boss->damageable->SetInitHp(kImmortalHp);
  }

  float Range(float lo, float hi) { return lo + float(random.NextDouble()) * (hi - lo); }
  glm::vec3 Around(float near, float far) {
    const float a = Range(0, 6.2832f), d = Range(near, far);
    return player->transform().position() + glm::vec3(std::cos(a), 0, std::sin(a)) * d;
  }

  // What happens between steps: the finger steers the plane round a circle of radius 15 about
  // the start, and the waves are topped up to 150 live units.
  void Drive() {
    heading += 0.6f * kStep;
    const glm::vec3 chase = glm::vec3(std::cos(heading), 0, std::sin(heading)) * 15.0f - player->transform().position();
    player->planeController->SetTargetDir({chase.x, 0, chase.z});
    player->damageable->Respawn();
    for (int live = registry->Count(); live < kLiveEnemies; ++live) {
      const AI* kind = waveKinds[size_t(next++ % int(waveKinds.size()))];
      spawner->SpawnAi(kind, Around(12, 30));
      ++spawned;
    }
  }

  void Play(int steps) {
    for (int i = 0; i < steps; ++i) {
      Drive();
      world.Step(kStep);
    }
  }

  // A minute for the pools and scratch lists to reach their working sizes, then a quarter more
  // in every pool, as a scene's preload list would give, and another minute so that the pools
  // (oldest release first) have handed out each of their new instances once: a first use binds
  // animations and cuts ground meshes.
  void WarmUp() {
    Play(3600);
    for (auto& [id, pool] : pools->pools)
      if (const PooledObject* prefab = pool.prefab.get()) pools->GrowPool(pool, *prefab, pool.totalObjectsCount / 4 + 1);
    Play(3600);
  }
};

// One frame of the whole run at 60 frames per second (one fixed step): the enemies' laws and
// guns, the plane's weapons, every shot, contacts, damage, rewards, effects, ground and camera.
[[gnu::noinline]] void FightFrame(FightScene& scene) { scene.world.Step(kStep); }

void BM_EnemiesFightStep(benchmark::State& state) {
  FightScene scene;
  scene.WarmUp();
  int64_t frames = 0, live = 0;
  const int64_t spawnedBefore = scene.spawned;
  uint64_t stepAllocations = 0, driveAllocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const uint64_t beforeDrive = bench::AllocationCount();
    scene.Drive();
    live += scene.registry->Count();
    driveAllocations += bench::AllocationCount() - beforeDrive;
    state.ResumeTiming();
    const uint64_t beforeStep = bench::AllocationCount();
    FightFrame(scene);
    stepAllocations += bench::AllocationCount() - beforeStep;
    ++frames;
  }
  // The step's own; the top-up between steps (units taken from their pools, set up and
  // registered, as the spawner does) is counted apart.
  state.counters["allocs/step"] = double(stepAllocations) / double(frames);
  state.counters["allocs/topup"] = double(driveAllocations) / double(frames);
  state.counters["liveEnemies"] = double(live) / double(frames);
  state.counters["replaced/s"] = double(scene.spawned - spawnedBefore) / (double(frames) * kStep);
}
BENCHMARK(BM_EnemiesFightStep)->Unit(benchmark::kMicrosecond);

// A whole headless run played by the bot (`--headless --autoplay --seed S`), start-up included:
// simulated seconds per wall second.
void BM_AutoplayWholeRun(benchmark::State& state) {
  bench::ShippedAssets();  // registers the types
  double simulated = 0, wall = 0;
  int seed = 1;
  for (auto _ : state) {
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = seed++;
    Input::Reset();
    DevHarness harness(options);
    AppRunner runner(options, std::make_unique<HeadlessPlatform>());
    runner.SetAssetSetup(RequireGameAssets);
    harness.Attach(runner);
    const auto start = std::chrono::steady_clock::now();
    runner.Run();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += double(runner.world()->clock().frameCount) * kStep;
  }
  state.counters["simulated_s/wall_s"] = simulated / wall;
  state.counters["simulated_s/run"] = simulated / double(state.iterations());
}
BENCHMARK(BM_AutoplayWholeRun)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace sky
