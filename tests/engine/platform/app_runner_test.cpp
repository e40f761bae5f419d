#include "engine/platform/app_runner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/object/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/input.h"
#include "support/test_world.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

class PauseProbe : public Component {
 public:
  std::vector<bool> seen;
  void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

class HeadlessRun : public ::testing::Test {
 protected:
  HeadlessRun() {
    test::RegisterAllTypesOnce();
    TypeRegistry::Global().Register<PauseProbe>("PauseProbe");
    Input::Reset();
    std::string pattern = (fs::temp_directory_path() / "skyswarm-empty-assets-XXXXXX").string();
    assetsDir = ::mkdtemp(pattern.data());
    options.headless = true;
    options.frames = 3;
    options.assetsDir = assetsDir;
  }
  ~HeadlessRun() override {
    fs::remove_all(assetsDir);
    Input::Reset();
  }

  std::string assetsDir;
  Options options;
  LogCapture log;
};

TEST_F(HeadlessRun, RunsTheAskedFramesAtFixedTimeOnAnEmptyScene) {
  AppRunner runner(options);
  EXPECT_EQ(runner.Run(), 0);
  EXPECT_EQ(runner.framesRun(), 3);
  EXPECT_EQ(runner.renderer(), nullptr) << "headless runs have no renderer";
  EXPECT_NEAR(runner.world()->clock().unscaledTime, 3.0 / 60.0, 1e-6);
  EXPECT_TRUE(log.Contains("no scene \"scenes/demo\" under " + assetsDir + "; starting with an empty scene"))
      << ::testing::PrintToString(log.Texts());
}

TEST_F(HeadlessRun, ScriptedTouchesAndFocusLossReachTheWorld) {
  auto owned = std::make_unique<HeadlessPlatform>();
  HeadlessPlatform& platform = *owned;
  platform.AddScriptedTouch(1, HeadlessPlatform::PointerAction::Down, {10, 10});
  AppRunner runner(options, std::move(owned));
  std::string error;
  ASSERT_TRUE(runner.Start(error)) << error;
  PauseProbe* probe = runner.world()->CreateGameObject("probe")->AddComponent<PauseProbe>();

  ASSERT_TRUE(runner.Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  platform.SimulateFocus(false);
  EXPECT_EQ(probe->seen, (std::vector<bool>{true}));
  ASSERT_TRUE(runner.Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);

  platform.SimulateFocus(true);
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(runner.Frame()) << "the third frame is the last";
}

TEST_F(HeadlessRun, TheGameClockHoldsWhileTheAppIsAway) {
  struct Case {
    const char* name;
    void (*away)(HeadlessPlatform&, bool);
  };
  const Case cases[] = {
      {"focus lost", [](HeadlessPlatform& p, bool away) { p.SimulateFocus(!away); }},
      {"minimised", [](HeadlessPlatform& p, bool away) { p.SimulateMinimized(away); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options.frames = 10;
    auto owned = std::make_unique<HeadlessPlatform>();
    HeadlessPlatform& platform = *owned;
    platform.AddScriptedTouch(1, HeadlessPlatform::PointerAction::Down, {10, 10});
    AppRunner runner(options, std::move(owned));
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    const Clock& clock = runner.world()->clock();
    ASSERT_TRUE(runner.Frame());
    const double gameBefore = clock.time, realBefore = clock.unscaledTime;
    EXPECT_GT(gameBefore, 0);

    c.away(platform, true);
    ASSERT_TRUE(runner.Frame());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled) << "the held finger is let go";
    ASSERT_TRUE(runner.Frame());
    EXPECT_EQ(clock.time, gameBefore) << "the run waits";
    EXPECT_EQ(clock.deltaTime, 0);
    EXPECT_GT(clock.unscaledTime, realBefore) << "real time goes on";

    c.away(platform, false);
    ASSERT_TRUE(runner.Frame());
    EXPECT_NEAR(clock.time, gameBefore + 1.0 / 60.0, 1e-6) << "and goes on once the app is back";
  }
}

}  // namespace
}  // namespace sky
