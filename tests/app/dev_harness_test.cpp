#include "app/dev_harness.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/core_controller.h"
#include "engine/platform/app_runner.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/input.h"
#include "support/test_world.h"

namespace sky {
namespace {

// `--headless --dev --frames N`.
Options HeadlessDevRun(int frames) {
  test::RegisterAllTypesOnce();
  Options options;
  options.headless = true;
  options.dev = true;
  options.frames = frames;
  return options;
}

// A headless developer run played to its last frame, its output captured; the harness and the
// runner stay for the test to read. The finger a previous run left down is lifted first.
struct PlayedRun {
  explicit PlayedRun(const Options& options)
      : reset((Input::Reset(), true)), harness(options), runner(options, std::make_unique<HeadlessPlatform>()) {
    harness.Attach(runner);
    testing::internal::CaptureStdout();
    status = runner.Run();
    out = testing::internal::GetCapturedStdout();
  }
  bool reset;
  DevHarness harness;
  AppRunner runner;
  int status = -1;
  std::string out;
};

TEST(DevHarness, WarmsUpLevelZeroAndStartsOnTheScriptedTap) {
  PlayedRun run(HeadlessDevRun(90));
  DevHarness& harness = run.harness;
  AppRunner& runner = run.runner;
  EXPECT_EQ(runner.startScene(), "scenes/game");
  ASSERT_EQ(run.status, 0);
  const std::string line = harness.RunStateLine();
  EXPECT_EQ(run.out, line + "\n");
  ASSERT_TRUE(runner.platform()->describeState);
  EXPECT_EQ(runner.platform()->describeState(), line) << "what tools watching the program read";
  EXPECT_EQ(line.rfind("run: state=GS_STARTED player=(", 0), 0u) << line;
  EXPECT_NE(line.find(" level=0 seed="), std::string::npos) << line;
  const CoreController* core = runner.world()->FindObjectOfType<CoreController>();
  ASSERT_NE(core, nullptr);
  EXPECT_NE(line.find("seed=" + std::to_string(core->currentSeed) + " tiles="), std::string::npos);
  EXPECT_TRUE(core->CurrentPlayer()->joystickController->Touching()) << "the scripted finger is on the stick";
}

// On level 0 and on a later one (whose warm-up once drew a seed of its own and printed that),
// for ten seconds: long enough for the waves, the practice targets and the weapons' picks to
// have drawn their numbers, each of which must follow the seed.
TEST(DevHarness, AFixedSeedIsTheRunsSeedAndRepeatsTheRun) {
  for (int level : {0, 3}) {
    SCOPED_TRACE(level);
    Options options = HeadlessDevRun(600);
    options.seed = 77;
    options.level = level;
    std::string lines[2];
    for (std::string& line : lines) {
      PlayedRun run(options);
      ASSERT_EQ(run.status, 0);
      line = run.harness.RunStateLine();
    }
    EXPECT_NE(lines[0].find(" level=" + std::to_string(level) + " seed=77 "), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find(" enemies=0 "), std::string::npos) << "the waves have come: " << lines[0];
    EXPECT_EQ(lines[0], lines[1]);
  }
}

// The headless run drops its practice targets at once; L gives a level-up, which picks a weapon
// not owned yet; the state line counts what the weapons did.
TEST(DevHarness, TheHeadlessRunShootsItsPracticeTargetsAndLevelUpsPickWeapons) {
  LogCapture log;
  Options options = HeadlessDevRun(600);
  options.presses = {{40, Key::L}, {50, Key::L}};
  PlayedRun run(options);
  ASSERT_EQ(run.status, 0);
  const std::string line = run.harness.RunStateLine();
  long long shots = -1, hits = -1, kills = -1;
  const size_t at = line.find(" shots=");
  ASSERT_NE(at, std::string::npos) << line;
  ASSERT_EQ(std::sscanf(line.c_str() + at, " shots=%lld hits=%lld kills=%lld", &shots, &hits, &kills), 3) << line;
  EXPECT_GT(shots, 10);
  EXPECT_GT(hits, 5);
  EXPECT_GE(kills, 4) << "of the 8 targets";
  EXPECT_EQ(log.Count("dev: level-up picks spread_gun"), 1) << testing::PrintToString(log.Texts(LogLevel::Info));
  EXPECT_EQ(log.Count("dev: level-up picks homing_missiles"), 1);
  const CoreController* core = run.runner.world()->FindObjectOfType<CoreController>();
  EXPECT_EQ(core->CurrentPlayer()->weaponsContainer->AllHandlers().size(), 3u);
}


// The developer run's line tells the fight as it stands: the registry's units, the boss, the
// plane's hit points and run level, the run's coins and the countdown.
TEST(DevHarness, TheStateLineTellsTheFight) {
  Options options = HeadlessDevRun(900);
  options.seed = 5;
  PlayedRun run(options);
  ASSERT_EQ(run.status, 0);
  const std::string line = run.harness.RunStateLine();
  int enemies = -1, boss = -1, hp = -1, runlevel = -1, coins = -1;
  float time = -1;
  const size_t at = line.find(" enemies=");
  ASSERT_NE(at, std::string::npos) << line;
  ASSERT_EQ(std::sscanf(line.c_str() + at, " enemies=%d boss=%d hp=%d runlevel=%d coins=%d time=%f", &enemies, &boss,
                        &hp, &runlevel, &coins, &time),
            6)
      << line;
  CoreController* core = run.runner.world()->FindObjectOfType<CoreController>();
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(enemies, core->aisController->Count());
  EXPECT_GT(enemies, 0) << "waves came in 15 s";
  EXPECT_EQ(boss, 0);
  EXPECT_EQ(hp, core->CurrentPlayer()->damageable->CurrentHp());
  EXPECT_EQ(runlevel, core->CurrentPlayer()->levelHandler->CurrentLevelIdx() + 1) << "counted from 1, as shown";
  EXPECT_EQ(coins, core->currenciesController.CurrenciesWon());
  EXPECT_NEAR(time, core->levelTimeController->TimeRemaining(), 0.05f);
  EXPECT_LT(time, core->CurrentLevelDef()->levelDuration);
  EXPECT_EQ(run.harness.ResultLine(), "") << "neither won nor lost yet";
}

}  // namespace
}  // namespace sky
