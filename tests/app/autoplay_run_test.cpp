#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/dev_harness.h"
#include "combat/projectile_base.h"
#include "core/core_controller.h"
#include "enemies/ai.h"
#include "engine/platform/app_runner.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/input.h"
#include "support/test_world.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {
namespace {

// How long the boss fight may last past the countdown before a run counts as stuck.
constexpr float kBossMarginSeconds = 180;
constexpr float kFrameSeconds = 1.0f / 60;

struct Played {
  std::string result;
  std::string printed;  // what the program wrote
  float levelDuration = 0;
  // Pool by pool, for the units' and shots' templates: instances made, and waiting free.
  std::vector<std::pair<int, int>> unitAndShotPools;
};

// `--headless --autoplay --seed S` on the shipped game; afterwards the next run is warmed up,
// which hands back everything the finished run left out.
Played PlayLevelZero(int seed) {
  test::RegisterAllTypesOnce();
  Options options;
  options.headless = true;
  options.autoplay = true;
  options.seed = seed;
  Input::Reset();
  Played played;
  {
    // The countdown is the shipped level's: read it from a first, empty frame.
    Options one = options;
    one.frames = 1;
    one.autoplay = false;
    DevHarness h(one);
    AppRunner r(one, std::make_unique<HeadlessPlatform>());
    h.Attach(r);
    testing::internal::CaptureStdout();
    r.Run();
    testing::internal::GetCapturedStdout();
    const CoreController* core = r.world()->FindObjectOfType<CoreController>();
    played.levelDuration = core && core->CurrentLevelDef() ? core->CurrentLevelDef()->levelDuration : 0;
  }
  options.frames = int((played.levelDuration + kBossMarginSeconds) / kFrameSeconds);
  Input::Reset();
  DevHarness harness(options);
  AppRunner runner(options, std::make_unique<HeadlessPlatform>());
  harness.Attach(runner);
  testing::internal::CaptureStdout();
  EXPECT_EQ(runner.Run(), 0);
  played.printed = testing::internal::GetCapturedStdout();
  played.result = harness.ResultLine();

  World& world = *runner.world();
  CoreController* core = world.FindObjectOfType<CoreController>();
  PoolsManager* pools = world.FindObjectOfType<PoolsManager>();
  if (!core || !pools) return played;
  core->Warmup(0);
  for (int i = 0; i < 3; ++i) world.Step(kFrameSeconds);
  for (const auto& [id, pool] : pools->pools) {
    const PooledObject* prefab = pool.prefab.get();
    if (!prefab || !(prefab->GetComponent<AI>() || prefab->GetComponent<ProjectileBase>())) continue;
    played.unitAndShotPools.push_back({pool.totalObjectsCount, int(pool.freeObjects.size())});
  }
  return played;
}

float ResultTime(const std::string& line) {
  const size_t at = line.find(" time=");
  return at == std::string::npos ? -1 : std::stof(line.substr(at + 6));
}

TEST(AutoplayRun, TheBotEndsEveryRunInTimeAndTheRunHandsEverythingBack) {
  for (int seed : {11, 2024, 90001}) {
    SCOPED_TRACE(seed);
    const Played played = PlayLevelZero(seed);
    ASSERT_GT(played.levelDuration, 0);
    const bool ended = played.result.rfind("result: won level=0 ", 0) == 0 || played.result.rfind("result: lost level=0 ", 0) == 0;
    EXPECT_TRUE(ended) << "no result within the countdown and the boss margin: " << played.result;
    EXPECT_EQ(played.printed, played.result + "\n") << "one line, and the program stops there";
    EXPECT_NE(played.result.find(" seed=" + std::to_string(seed)), std::string::npos) << played.result;
    const float t = ResultTime(played.result);
    EXPECT_GT(t, 0);
    EXPECT_LE(t, played.levelDuration + kBossMarginSeconds);
    // A won run has seen its boss come out, so lasted the countdown at least.
    if (played.result.rfind("result: won", 0) == 0) {
      EXPECT_GE(t, played.levelDuration);
    }
    EXPECT_FALSE(played.unitAndShotPools.empty()) << "units and shots come from pools";
    for (const auto& [made, free] : played.unitAndShotPools) EXPECT_EQ(free, made) << "every instance back in its pool";
  }
}

TEST(AutoplayRun, TheSameSeedPlaysTheSameRun) {
  const std::string first = PlayLevelZero(2024).result;
  EXPECT_EQ(PlayLevelZero(2024).result, first);
  EXPECT_NE(first, "");
}

}  // namespace
}  // namespace sky
