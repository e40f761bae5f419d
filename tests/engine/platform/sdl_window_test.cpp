// A real window on the X display (skipped without one): full screen and the close button, with
// the window's size as the X server has it, not as SDL believes it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "engine/platform/app_runner.h"
#include "engine/platform/input.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/renderer.h"
#include "support/glm_print.h"
#include "support/other_x_client.h"
#include "support/scoped_env.h"
#include "support/scratch_assets.h"
#include "support/stderr_capture.h"
#include "support/test_world.h"

namespace sky {
namespace {

SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

// An empty scene in a 540x960 window.
class SdlWindow : public ::testing::Test {
 protected:
  SdlWindow() : scene("sdl-window") {
    test::RegisterAllTypesOnce();
    Input::Reset();
    options.assetsDir = scene.root.string();
    scene.Write("scenes/demo.json", R"({"name": "Empty"})");  // the program needs its start scene
  }
  ~SdlWindow() override { Input::Reset(); }

  // Starts the runner; false (the test skips) when there is no X display.
  bool Open() {
    x = test::OtherXClient::Connect();
    if (!x) return false;
    options.dataDir = data.root.string();  // never the user's own data folder
    runner = std::make_unique<AppRunner>(options);
    std::string error;
    if (!runner->Start(error)) {
      ADD_FAILURE() << error;
      return false;
    }
    sdl = static_cast<SdlPlatform*>(runner->platform());
    return true;
  }
  // Steps frames until `done` holds or three seconds have passed; false when the window closed.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done() && std::chrono::steady_clock::now() < end)
      if (!runner->Frame()) return false;
    return true;
  }
  glm::ivec2 Real() { return x->RealSize(sdl->window()); }
  static glm::ivec2 DisplaySize() {
    SDL_Rect b{};
    SDL_GetDisplayBounds(0, &b);
    return {b.w, b.h};
  }

  test::ScratchAssets scene;
  test::ScratchAssets data{"sdl-window-data"};
  Options options;
  std::unique_ptr<test::OtherXClient> x;
  std::unique_ptr<AppRunner> runner;
  SdlPlatform* sdl = nullptr;
  LogCapture log;
};

TEST_F(SdlWindow, FullScreenFillsTheDisplayAndTheViewportFollows) {
  if (!Open()) GTEST_SKIP() << "no X display";
  const glm::ivec2 window{540, 960}, display = DisplaySize();
  struct Step {
    const char* name;
    std::function<void()> act;
    bool fullscreen;
  };
  const Step steps[] = {
      {"F11", [] { SDL_Event e = KeyDown(SDLK_F11); SDL_PushEvent(&e); }, true},
      {"F11 again", [] { SDL_Event e = KeyDown(SDLK_F11); SDL_PushEvent(&e); }, false},
      {"Alt+Enter", [] { SDL_Event e = KeyDown(SDLK_RETURN, KMOD_LALT); SDL_PushEvent(&e); }, true},
      {"Alt+Enter again", [] { SDL_Event e = KeyDown(SDLK_RETURN, KMOD_LALT); SDL_PushEvent(&e); }, false},
      {"the platform's own switch", [this] { sdl->SetFullscreen(true); }, true},
  };
  ASSERT_TRUE(FramesUntil([&] { return Real() == window; }));
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const glm::ivec2 expected = s.fullscreen ? display : window;
    s.act();
    ASSERT_TRUE(FramesUntil([&] { return Real() == expected; }));
    ASSERT_TRUE(runner->Frame());
    EXPECT_EQ(sdl->isFullscreen(), s.fullscreen);
    EXPECT_EQ(Real(), expected) << "what the X server shows";
    EXPECT_EQ(sdl->drawableSize(), expected);
    EXPECT_EQ(runner->renderer()->viewport(), expected) << "the game draws to the whole window and no more";
    EXPECT_EQ(Input::screenSize(), expected);
  }
}

// Without a window manager nobody restacks windows: full screen must come above what another
// program shows, or that program's window stays on top of the game.
TEST_F(SdlWindow, FullScreenComesAboveAnotherProgramsWindow) {
  if (!Open()) GTEST_SKIP() << "no X display";
  x->TakeFocus();  // a small window of another program, mapped over the game's
  ASSERT_TRUE(runner->Frame());
  ASSERT_FALSE(x->IsAboveMine(sdl->window()));
  SDL_Event e = KeyDown(SDLK_F11);
  SDL_PushEvent(&e);
  ASSERT_TRUE(FramesUntil([&] { return Real() == DisplaySize(); }));
  EXPECT_TRUE(x->IsAboveMine(sdl->window())) << "the game covers the whole display";
}

TEST_F(SdlWindow, StartsFullScreenWhenAsked) {
  options.windowMode = Options::WindowMode::Fullscreen;
  if (!Open()) GTEST_SKIP() << "no X display";
  ASSERT_TRUE(runner->Frame());
  EXPECT_EQ(Real(), DisplaySize());
  EXPECT_EQ(runner->renderer()->viewport(), DisplaySize());
  sdl->SetFullscreen(false);
  ASSERT_TRUE(FramesUntil([&] { return Real() == glm::ivec2(540, 960); }));
  ASSERT_TRUE(runner->Frame());
  EXPECT_EQ(runner->renderer()->viewport(), glm::ivec2(540, 960)) << "back to the asked window size";
}

TEST_F(SdlWindow, TheCloseButtonQuits) {
  if (!Open()) GTEST_SKIP() << "no X display";
  ASSERT_TRUE(runner->Frame());
  x->RequestClose(sdl->window());
  EXPECT_FALSE(FramesUntil([] { return false; })) << "the frame loop ends";
}

TEST_F(SdlWindow, WithoutASoundDeviceItSaysSoInOneShortLine) {
  scene.Write("scenes/demo.json", R"({"name": "Empty"})");
  test::ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
  test::ScopedEnv device("AUDIODEV", "skyswarm_no_such_device");
  log.quiet = false;
  test::StderrCapture err;
  const bool opened = Open();
  if (opened) runner->Frame();  // the sound device opens once the first frame is on screen
  const std::string printed = err.Text();
  if (!opened) GTEST_SKIP() << "no X display";
  EXPECT_EQ(printed, "[warning] No sound device; playing without sound\n");
}

}  // namespace
}  // namespace sky
