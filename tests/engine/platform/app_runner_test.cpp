/*
 * Runs the app's start and frame loop and checks what the world, the input, the clock and the
 * screen see of it. HeadlessRun covers starting, refusing to start, scripted touches, focus loss
 * and timing without a renderer; WindowRun does the same loop with a platform that counts its
 * draws over an offscreen GL context. Most tests build the platform, move it into an AppRunner,
 * call Start once and then Frame step by step, while Run covers the whole course in one call.
 * Input and the type registry belong to the process, so the fixtures register the types and reset
 * the input around the tests.
 */
#include "engine/platform/app_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/assets/asset_database.h"
#include "engine/audio/audio_clip.h"
#include "engine/object/world.h"
#include "engine/platform/frame_stats.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/input.h"
#include "engine/render/offscreen_gl_context.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_redraw.h"
#include "support/scoped_env.h"
#include "support/scratch_assets.h"
#include "support/test_world.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// Keeps the pause messages in order, so a test can tell a missing message from a repeated one.
class PauseProbe : public Component {
 public:
  std::vector<bool> seen;
  void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

// Gives each test an asset folder of its own holding nothing but an empty start scene, and options
// for a headless run of three frames. Tests may change the options before they build the runner.
class HeadlessRun : public ::testing::Test {
 protected:
  HeadlessRun() {
    test::RegisterAllTypesOnce();
    TypeRegistry::Global().Register<PauseProbe>("PauseProbe");
    Input::Reset();
    // mkdtemp writes the chosen name over the six X's, so it needs a writable string that ends in
    // them.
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
  // Three frames of 1/60 s give 0.05 s however fast the machine ran them.
  EXPECT_NEAR(runner.world()->clock().unscaledTime, 3.0 / 60.0, 1e-6);
}

// What the program cannot run without stops it before the first frame, with the reason.
TEST_F(HeadlessRun, RefusesToStartWithoutItsSceneOrItsDataFolder) {
  // A regular file where a parent folder is needed makes the folder's creation fail for any user,
  // which taking away permissions would not do for root.
  const std::string plainFile = assetsDir + "/notes.txt";
  std::ofstream(plainFile) << "not a folder";
  struct Case {
    const char* label;
    std::function<void(Options&)> change;
    std::string reason;
  };
  // The options are copied for each case but the asset folder on disk is shared. The last case
  // swaps the scene file for a folder, so a case that needs the scene has to come before it.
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
    // Run turns the same refusal into exit code 1. What it prints is captured and dropped, and the
    // capture has to be ended in each round because gtest allows one at a time.
    testing::internal::CaptureStderr();
    EXPECT_EQ(AppRunner(o).Run(), 1) << c.label;
    testing::internal::GetCapturedStderr();
  }
}

TEST_F(HeadlessRun, ScriptedTouchesAndFocusLossReachTheWorld) {
  auto owned = std::make_unique<HeadlessPlatform>();
  // The reference is taken before the pointer moves into the runner; the move hands over ownership
  // but leaves the object where it is.
  HeadlessPlatform& platform = *owned;
  platform.AddScriptedTouch(1, HeadlessPlatform::PointerAction::Down, {10, 10});
  AppRunner runner(options, std::move(owned));
  std::string error;
  ASSERT_TRUE(runner.Start(error)) << error;
  PauseProbe* probe = runner.world()->CreateGameObject("probe")->AddComponent<PauseProbe>();

  ASSERT_TRUE(runner.Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  // The pause message arrives during this call, before another frame runs. The touch is different:
  // its cancelling is seen after the next Frame.
  platform.SimulateFocus(false);
  EXPECT_EQ(probe->seen, (std::vector<bool>{true}));
  ASSERT_TRUE(runner.Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);

  platform.SimulateFocus(true);
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(runner.Frame()) << "the third frame is the last";
}

TEST_F(HeadlessRun, StatsTimeTheStartAndEveryFrame) {
  options.stats = true;
  AppRunner runner(options);
  std::string error;
  ASSERT_TRUE(runner.Start(error)) << error;
  // With three frames asked for, Frame returns true twice and false for the third. That last call
  // still runs its frame, hence the count of 3 below.
  while (runner.Frame()) {
  }
  ASSERT_NE(runner.stats(), nullptr);
  EXPECT_TRUE(runner.deferredWorkDone()) << "headless, nothing waits for after the first frame";
  const FrameStatsSummary s = runner.stats()->Summary(0, {}, 0);
  EXPECT_EQ(s.frames, 3);
  std::vector<std::string> phases;
  for (auto& [name, ms] : s.startupMs) {
    phases.push_back(name);
    EXPECT_GE(ms, 0.0) << name;
  }
  // Compares the whole list, so a phase that is added, dropped or moved fails here.
  EXPECT_EQ(phases, (std::vector<std::string>{"platform", "assets", "scene", "first_frame"}));
  EXPECT_GE(s.firstFrameSeconds, 0.0);
  EXPECT_GE(s.interactiveSeconds, s.firstFrameSeconds);
}

// A window that is an offscreen GL context: counts what the frame loop asks of it. Its events
// are either set for each frame (`events`) or delivered between frames as a browser's
// callbacks deliver them (Deliver).
class CountingWindow final : public Platform {
 public:
  bool hasGraphics() const override { return true; }
  bool PumpEvents() override {
    TakeNotedEvents();
    return true;
  }
  // Either source is enough. The flag stays up until the test lowers it, whereas delivered events
  // are expected to count for one frame.
  bool eventsArrived() const override { return events || Platform::eventsArrived(); }
  void Deliver() { NoteEventArrived(); }
  void BeginDraw() override { ++begun; }
  void Present() override { ++presented; }
  glm::ivec2 drawableSize() const override { return {64, 64}; }
  const std::string& DataDir() override { return dir; }
  int64_t UtcNowTicks() const override { return 0; }
  std::string DeviceLanguage() const override { return "en"; }
  void Vibrate(int, int) override {}
  bool OpenUrl(const std::string&) override { return false; }

  bool events = false;
  int begun = 0, presented = 0;
  // A member because DataDir returns a reference to it.
  std::string dir;
};

// Fixture for runs that draw. The scratch asset folder and the data folder are separate, so what
// the runner writes does not land among its assets.
class WindowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterAllTypesOnce();
    Input::Reset();
    std::string error;
    gl = OffscreenGlContext::Create({64, 64}, error);
    // Leaves SetUp and skips the test body, so a machine without a display reports a skip instead
    // of a failure. TearDown still runs.
    if (!gl) GTEST_SKIP() << "no display: " << error;
    scratch.Write("scenes/demo.json", R"({"name": "Empty"})");
    options.assetsDir = scratch.root.string();
  }
  void TearDown() override { Input::Reset(); }
  // A window whose data folder (where the runner keeps its linked programs) is the test's own.
  std::unique_ptr<CountingWindow> Window() const {
    auto window = std::make_unique<CountingWindow>();
    window->dir = data.root.string();
    return window;
  }

  test::ScopedEnv audioDriver{"SDL_AUDIODRIVER", "dummy"};  // a device that opens at once, plays nothing
  test::ScratchAssets scratch{"window-run"};
  test::ScratchAssets data{"window-run-data"};
  std::unique_ptr<OffscreenGlContext> gl;
  Options options;
  LogCapture log;
};

TEST_F(WindowRun, HeldScreenIsDrawnOnlyAfterSomethingChanged) {
  auto owned = Window();
  CountingWindow& window = *owned;
  AppRunner runner(options, std::move(owned));
  std::string error;
  ASSERT_TRUE(runner.Start(error)) << error;
  // The world's own lookup and the runner must give the same object, or a hold made by game code
  // would not reach the frame loop.
  ScreenRedraw* screen = ScreenRedraw::For(*runner.world());
  ASSERT_EQ(screen, runner.screen());
  ASSERT_NE(screen, nullptr);

  struct Step {
    const char* what;
    std::function<void()> before;
    bool drawn;
  };
  // The rows build on each other, so their order matters. Holds are counted: after the second Hold
  // one Release still leaves the screen held, yet that change draws a frame, and the next row is
  // back to drawing nothing. Of the twelve frames eight are drawn.
  const Step steps[] = {
      {"a free screen draws every frame", [] {}, true},
      {"holding draws the held picture once", [&] { screen->Hold(); }, true},
      {"then nothing", [] {}, false},
      {"still nothing", [] {}, false},
      {"input arrived", [&] { window.events = true; }, true},
      {"input gone", [&] { window.events = false; }, false},
      {"something on the screen moved", [&] { screen->Invalidate(); }, true},
      {"a second hold", [&] { screen->Hold(); }, true},
      {"one of two released: still held", [&] { screen->Release(); }, true},
      {"held", [] {}, false},
      {"released", [&] { screen->Release(); }, true},
      {"free again", [] {}, true},
  };
  int64_t drawn = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.before();
    // Read after the row's action and before the frame, so the check below sees exactly one step,
    // drawn or not.
    const int64_t stepped = runner.world()->clock().frameCount;
    ASSERT_TRUE(runner.Frame());
    EXPECT_EQ(runner.world()->clock().frameCount, stepped + 1) << "the world steps either way";
    drawn += s.drawn ? 1 : 0;
    EXPECT_EQ(runner.framesDrawn(), drawn);
    // Both counts are compared with the same total, so a frame that begins a draw without
    // presenting it, or presents without beginning, fails.
    EXPECT_EQ(window.presented, drawn);
    EXPECT_EQ(window.begun, drawn);
    EXPECT_EQ(runner.renderer()->drawing(), s.drawn);
  }
}

TEST_F(WindowRun, EventsDeliveredBetweenFramesRedrawAHeldScreenOnce) {
  auto owned = Window();
  CountingWindow& window = *owned;
  AppRunner runner(options, std::move(owned));
  std::string error;
  ASSERT_TRUE(runner.Start(error)) << error;
  ScreenRedraw* screen = runner.screen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(runner.Frame());
  screen->Hold();
  ASSERT_TRUE(runner.Frame());  // shows the hold
  struct Step {
    const char* what;
    int deliveries;
    bool drawn;
  };
  // Two deliveries before one frame, as a tap's press and release would come, make a single
  // redraw, and the frame after it draws nothing, which shows that the events were used up.
  const Step steps[] = {
      {"held", 0, false},
      {"a tap's events since the last frame", 2, true},
      {"nothing new", 0, false},
      {"one event", 1, true},
      {"still", 0, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    for (int i = 0; i < s.deliveries; ++i) window.Deliver();
    const int64_t before = runner.framesDrawn();
    ASSERT_TRUE(runner.Frame());
    EXPECT_EQ(runner.framesDrawn(), before + (s.drawn ? 1 : 0));
  }
}

// Both starts share one data folder. The runner of the first round is destroyed before the second
// starts, so the second one comes up with the files already there.
TEST_F(WindowRun, LinkedProgramsAreKeptInTheWindowsDataFolder) {
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "compiled" : "taken from the files");
    AppRunner runner(options, Window());
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    ASSERT_TRUE(runner.Frame());
  }
  int kept = 0;
  // With an error code, a missing folder gives an empty iteration instead of an exception; the
  // count stays 0 and the expectation below reports it.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(data.root / "program-cache", ec))
    kept += entry.path().extension() == ".bin";
  EXPECT_GT(kept, 0);
}

TEST_F(WindowRun, SoundClipsAreMadeOnAWorkerOnlyAfterTheFirstFrame) {
  // Has to be on disk before Start, which loads the assets.
  scratch.Write("audio/beep.json", R"({"layers": [{"waveform": "sine", "frequency": 440, "duration": 0.2}]})");
  AppRunner runner(options, Window());
  std::string error;
  ASSERT_TRUE(runner.Start(error)) << error;
  const AudioClip* beep = runner.assets()->Resource<AudioClip>("audio/beep");
  ASSERT_NE(beep, nullptr);
  // The clip can be looked up right after Start although its samples do not exist yet; ready()
  // tells the two states apart.
  EXPECT_FALSE(beep->ready()) << "nothing is synthesised before the first frame";
  EXPECT_FALSE(runner.deferredWorkDone());
  ASSERT_TRUE(runner.Frame());
  // The worker takes an unknown time, so the test goes on running frames until the work is done,
  // with ten seconds as the bound that keeps a stuck worker from hanging the suite.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!runner.deferredWorkDone() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(runner.Frame());
  }
  EXPECT_TRUE(runner.deferredWorkDone());
  EXPECT_TRUE(beep->ready());
}


TEST_F(HeadlessRun, TheGameClockHoldsWhileTheAppIsAway) {
  struct Case {
    const char* name;
    // The flag means "away" for both ways of leaving. Focus is the opposite of that, so its row
    // negates the flag.
    void (*away)(HeadlessPlatform&, bool);
  };
  const Case cases[] = {
      {"focus lost", [](HeadlessPlatform& p, bool away) { p.SimulateFocus(!away); }},
      {"minimised", [](HeadlessPlatform& p, bool away) { p.SimulateMinimized(away); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Four frames are run below and each must return true; with the fixture's limit of 3 the third
    // would return false.
    options.frames = 10;
    auto owned = std::make_unique<HeadlessPlatform>();
    HeadlessPlatform& platform = *owned;
    platform.AddScriptedTouch(1, HeadlessPlatform::PointerAction::Down, {10, 10});
    AppRunner runner(options, std::move(owned));
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    const Clock& clock = runner.world()->clock();
    ASSERT_TRUE(runner.Frame());
    // These are copies, while clock is a reference that moves on with the world.
    const double gameBefore = clock.time, realBefore = clock.unscaledTime;
    EXPECT_GT(gameBefore, 0);

    c.away(platform, true);
    ASSERT_TRUE(runner.Frame());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled) << "the held finger is let go";
    // A second frame away, so that the clock is seen to stand still over more than the frame in
    // which the app left.
    ASSERT_TRUE(runner.Frame());
    EXPECT_EQ(clock.time, gameBefore) << "the run waits";
    EXPECT_EQ(clock.deltaTime, 0);
    EXPECT_GT(clock.unscaledTime, realBefore) << "real time goes on";

    c.away(platform, false);
    ASSERT_TRUE(runner.Frame());
    // One frame's worth, about 0.0167 s, is added. The two frames spent away are not made up,
    // which would have given 0.05 s.
    EXPECT_NEAR(clock.time, gameBefore + 1.0 / 60.0, 1e-6) << "and goes on once the app is back";
  }
}

}  // namespace
}  // namespace sky
