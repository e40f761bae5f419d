// The run in a real window on the X display (skipped without one), with another X client
// taking the focus away while a finger is held.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "app/dev_harness.h"
#include "app/game_pause.h"
#include "core/core_controller.h"
#include "engine/object/world.h"
#include "engine/platform/app_runner.h"
#include "engine/platform/input.h"
#include "engine/platform/sdl_platform.h"
#include "player/joystick_view.h"
#include "support/other_x_client.h"
#include "support/scratch_assets.h"
#include "support/test_world.h"

namespace sky {
namespace {

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

void Push(SDL_Event e) { SDL_PushEvent(&e); }

class SdlWindowRun : public ::testing::Test {
 protected:
  SdlWindowRun() : harness(options) {
    test::RegisterAllTypesOnce();
    Input::Reset();
  }
  ~SdlWindowRun() override { Input::Reset(); }

  bool Open() {
    x = test::OtherXClient::Connect();
    if (!x) return false;
    options.dataDir = data.root.string();  // never the user's own data folder
    runner = std::make_unique<AppRunner>(options);
    harness.Attach(*runner);
    std::string error;
    if (!runner->Start(error)) {
      ADD_FAILURE() << error;
      return false;
    }
    sdl = static_cast<SdlPlatform*>(runner->platform());
    core = runner->world()->FindObjectOfType<CoreController>();
    view = runner->world()->FindObjectOfType<JoystickView>();
    sdl->applicationPause.Add([this](bool paused) { pauses.push_back(paused); });
    return core && view;
  }
  // Steps frames until `done` holds or three seconds have passed.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end || !runner->Frame()) return false;
    }
    return true;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(runner->Frame());
  }
  bool StickShown() const { return view->stickBase->gameObject().activeSelf(); }
  bool Touching() const { return core->CurrentPlayer()->joystickController->Touching(); }

  test::ScratchAssets data{"sdl-window-run-data"};
  Options options;
  DevHarness harness;
  std::unique_ptr<test::OtherXClient> x;
  std::unique_ptr<AppRunner> runner;
  SdlPlatform* sdl = nullptr;
  CoreController* core = nullptr;
  JoystickView* view = nullptr;
  std::vector<bool> pauses;
  LogCapture log;
};

TEST_F(SdlWindowRun, AnotherWindowTakingTheFocusPausesAndLetsGoOfTheFinger) {
  if (!Open()) GTEST_SKIP() << "no X display";
  SDL_SetWindowInputFocus(sdl->window());
  Frames(3);

  // The finger goes down: the run starts and the stick shows under it.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 270, 600));
  Frames(2);
  Push(Mouse(SDL_MOUSEMOTION, 330, 560));
  ASSERT_TRUE(FramesUntil([&] { return StickShown(); }));
  ASSERT_EQ(core->GameStateMachine.CurrentState(), &core->GS_STARTED);
  ASSERT_TRUE(Touching());

  // Another program's window takes the focus while the finger is still down.
  x->TakeFocus();
  ASSERT_TRUE(FramesUntil([&] { return sdl->paused(); })) << "the focus never left";
  Frames(1);
  EXPECT_EQ(pauses, std::vector<bool>{true});
  EXPECT_FALSE(Touching()) << "the finger is let go";
  EXPECT_FALSE(StickShown()) << "and the stick hides";
  const World& world = *runner->world();
  const double held = world.clock().time;
  Frames(10);
  EXPECT_EQ(world.clock().time, held) << "the run waits behind the other window";

  // The button comes up over there; nothing of it reaches the game.
  Push(Mouse(SDL_MOUSEBUTTONUP, 330, 560));
  Frames(2);
  EXPECT_FALSE(StickShown());

  // Back to the game: the run waits behind the pause overlay until a tap resumes it; the tap
  // does not steer, and the stick waits for a new touch.
  SDL_SetWindowInputFocus(sdl->window());
  ASSERT_TRUE(FramesUntil([&] { return !sdl->paused(); })) << "the focus never came back";
  Frames(3);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(world.clock().time, held) << "no resume by itself";
  GamePause* pause = world.FindObjectOfType<GamePause>();
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(pause->overlay->activeSelf());
  pause->pauseController->resumingCountdown = 0;  // the countdown has tests of its own
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
  Frames(2);
  Push(Mouse(SDL_MOUSEBUTTONUP, 270, 480));
  Frames(3);
  EXPECT_FALSE(pause->overlay->activeSelf());
  EXPECT_GT(world.clock().time, held);
  EXPECT_FALSE(StickShown());
  EXPECT_EQ(core->GameStateMachine.CurrentState(), &core->GS_STARTED);
}

}  // namespace
}  // namespace sky
