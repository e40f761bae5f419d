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

}  // namespace
}  // namespace sky
