#include "engine/platform/app_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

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
    fs::create_directories(fs::path(assetsDir) / "scenes");
    std::ofstream(fs::path(assetsDir) / "scenes/demo.json") << "{}";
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
}

// What the program cannot run without stops it before the first frame, with the reason.
TEST_F(HeadlessRun, RefusesToStartWithoutItsSceneOrItsDataFolder) {
  const std::string plainFile = assetsDir + "/notes.txt";
  std::ofstream(plainFile) << "not a folder";
  struct Case {
    const char* label;
    std::function<void(Options&)> change;
    std::string reason;
  };
  const Case cases[] = {
      {"data folder cannot be made", [&](Options& o) { o.dataDir = plainFile + "/saves"; },
       "cannot create the data folder '" + plainFile + "/saves': "},
      {"start scene missing", [](Options& o) { o.assetsDir += "/scenes"; }, "scenes/demo.json /: missing: "},
      {"start scene a folder",
       [&](Options&) {
         fs::remove(assetsDir + "/scenes/demo.json");
         fs::create_directory(assetsDir + "/scenes/demo.json");
       },
       "scenes/demo.json /: not a regular file (a folder)"},
  };
  for (const Case& c : cases) {
    Options o = options;
    c.change(o);
    AppRunner runner(o);
    std::string error;
    EXPECT_FALSE(runner.Start(error)) << c.label;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
    testing::internal::CaptureStderr();
    EXPECT_EQ(AppRunner(o).Run(), 1) << c.label;
    testing::internal::GetCapturedStderr();
  }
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
