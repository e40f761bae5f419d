#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "shipped_assets.h"
#include "core/core_controller.h"
#include "engine/assets/asset_database.h"
#include "engine/log/log.h"
#include "engine/object/world.h"

namespace sky {
namespace {

using bench::ShippedAssets;

// The shipped game scene in a world of its own, as the program starts it.
struct GameScene {
  GameScene() {
    world.SetAssets(&ShippedAssets());
    if (GameObject* scene = ShippedAssets().Template("scenes/game")) world.Instantiate(*scene);
    core = world.FindObjectOfType<CoreController>();
  }
  World world;
  CoreController* core = nullptr;
};

// A whole warm-up of level 0: level list, first section and its optional elements, the ground
// around the player, the player with its items, the camera. The first one of a scene fills the
// pools; later ones take tiles back from them.
void BM_CoreWarmupFirst(benchmark::State& state) {
  LogCapture quiet;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<GameScene>();
    state.ResumeTiming();
    scene->core->Warmup(0);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CoreWarmupFirst)->Unit(benchmark::kMillisecond);

void BM_CoreWarmupAgain(benchmark::State& state) {
  LogCapture quiet;
  GameScene scene;
  scene.core->Warmup(0);
  scene.world.Step(1.0f / 60);
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    scene.core->Warmup(0);
    state.PauseTiming();
    scene.world.Step(1.0f / 60);  // the previous run's objects go at the end of a frame
    state.ResumeTiming();
  }
  state.counters["allocs"] =
      benchmark::Counter(double(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CoreWarmupAgain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sky
