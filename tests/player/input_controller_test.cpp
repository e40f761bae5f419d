/*
 * Drives the InputController with scripted touches and checks what reaches the player's joystick
 * and plane. A touch travels from the headless platform through the input system to the
 * controller, which passes it on depending on the state of the run and on where the touch began.
 * The fixture warms the run up but does not start it, so a test that needs steering calls Go()
 * first. downValid tells whether the controller counts a gesture, Touching() whether the stick was
 * told of it; several tests turn on the two differing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/core_test_support.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/input.h"
#include "engine/platform/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "player/input_controller.h"

namespace sky {
namespace {

using Action = HeadlessPlatform::PointerAction;

// The run with scripted touches on a 1080x1920 screen and one button near the top.
class InputFlow : public test::CoreFixture {
 protected:
  InputFlow() {
    // Input is static state shared between tests, so it is cleared before and after each one.
    Input::Reset();
    platform = std::make_unique<HeadlessPlatform>();
    platform->SetScreenSize({1080, 1920});
    inputSystem = std::make_unique<InputSystem>(platform.get());
    world->AddSystem(inputSystem.get());
    input = Make("Input", &root->transform())->AddComponent<InputController>();
    input->core = Ref<CoreController>(core);

    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = Make("Pause", &canvas->transform());
    auto* rect = button->AddComponent<RectTransform>();
    // The offset is from the canvas centre: 960 + 600 = 1560, the height of kOnButton. The button
    // covers x 390 to 690 and y 1485 to 1635.
    rect->anchoredPosition = {0, 600};
    rect->sizeDelta = {300, 150};
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    core->Warmup(0);
    StepFrames(1);
  }
  // The world holds a bare pointer to the input system, and derived members are destroyed before
  // the base's. The system is therefore removed and the world destroyed here, while both it and
  // the platform still exist.
  ~InputFlow() override {
    world->RemoveSystem(inputSystem.get());
    world.reset();
    Input::Reset();
  }
  // Scripts the touch for the coming frame and runs that frame, so its effects can be checked on
  // return.
  void Touch(Action action, glm::vec2 screen) {
    platform->AddScriptedTouch(world->clock().frameCount + 1, action, screen);
    StepFrames(1);
  }
  JoystickController& Stick() { return *CurrentPlayer()->joystickController; }
  glm::vec3 Heading() { return CurrentPlayer()->planeController->CurrentTargetDir(); }

  static constexpr glm::vec2 kOnButton{540, 1560};
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<InputSystem> inputSystem;
  InputController* input = nullptr;
};

TEST_F(InputFlow, AGestureSteersThePlayerWhileTheRunPlays) {
  core->Go();
  Touch(Action::Down, {500, 800});
  EXPECT_TRUE(input->downValid);
  EXPECT_TRUE(Stick().Touching());
  EXPECT_EQ(Stick().RefMouse(), glm::vec2(500, 800));
  Touch(Action::Move, {596, 800});
  // 96 pixels right of the reference, with a stick radius of 192, is half deflection.
  EXPECT_EQ(Heading(), glm::vec3(0.5f, 0, 0));
  StepFrames(1);  // a held finger keeps feeding the stick
  EXPECT_EQ(Heading(), glm::vec3(0.5f, 0, 0));
  Touch(Action::Up, {596, 800});
  EXPECT_FALSE(input->downValid);
  EXPECT_FALSE(Stick().Touching());
}

TEST_F(InputFlow, ATouchThatBeginsOnAControlNeverSteers) {
  core->Go();
  const glm::vec3 before = Heading();
  Touch(Action::Down, kOnButton);
  // Where a touch begins decides for the whole gesture, so leaving the button does not turn it
  // into steering.
  Touch(Action::Move, {900, 300});  // off the button, far away
  Touch(Action::Up, {900, 300});
  EXPECT_FALSE(Stick().Touching());
  EXPECT_EQ(Heading(), before);
  EXPECT_FALSE(input->downValid);

  Touch(Action::Down, {500, 800});
  Touch(Action::Move, kOnButton);  // a gesture that began outside goes on over controls
  EXPECT_TRUE(Stick().Touching());
  EXPECT_NE(Heading(), before);
}

TEST_F(InputFlow, ATouchBegunDuringWarmupReachesThePlayerOnceTheRunStarts) {
  Touch(Action::Down, {500, 800});
  EXPECT_TRUE(input->downValid) << "no receiver yet, but the gesture counts";
  EXPECT_FALSE(Stick().Touching());
  // The finger is already down when the run starts, so the player gets the moves that follow but
  // not the press.
  core->Go();
  Touch(Action::Move, {500, 992});
  EXPECT_NE(Heading(), glm::vec3(0, 0, 1));
  EXPECT_FALSE(Stick().Touching()) << "the player never saw the finger go down";
}

TEST_F(InputFlow, LeavingThePlayingStateCutsTheGestureOff) {
  core->Go();
  Touch(Action::Down, {500, 800});
  // The run leaves the playing state with the finger still down; the move and the release after it
  // are not passed to the stick.
  core->EndSection();
  Touch(Action::Move, {700, 800});
  Touch(Action::Up, {700, 800});
  EXPECT_TRUE(Stick().Touching()) << "no InputUp for a touch that ends in another state";
  // The controller drops its own gesture on release in any case, or the next touch would start
  // from a stale flag.
  EXPECT_FALSE(input->downValid);
}

TEST_F(InputFlow, AFingerTakenAwayByTheSystemEndsTheGesture) {
  core->Go();
  Touch(Action::Down, {500, 800});
  Touch(Action::Move, {596, 800});
  ASSERT_TRUE(Stick().Touching());
  // Losing focus cancels the touch without a release at the finger's position; the next frame
  // delivers the cancellation.
  platform->SimulateFocus(false);
  StepFrames(1);
  EXPECT_TRUE(InputController::TouchCanceled());
  EXPECT_FALSE(input->downValid);
  EXPECT_FALSE(Stick().Touching()) << "the stick hides at once";
  // The aim marker is hidden along with the stick.
  EXPECT_FALSE(CurrentPlayer()->aim->aim->gameObject().activeSelf());
  EXPECT_EQ(Heading(), glm::vec3(0.5f, 0, 0)) << "the plane keeps its last heading";

  platform->SimulateFocus(true);
  Touch(Action::Down, {100, 100});
  EXPECT_TRUE(Stick().Touching()) << "the next touch starts afresh";
  EXPECT_EQ(Stick().RefMouse(), glm::vec2(100, 100));
}

TEST_F(InputFlow, TouchQueriesFollowTheFirstTouch) {
  // These queries are static and need no running game: this test does not call Go().
  EXPECT_FALSE(InputController::TouchDown() || InputController::TouchHold() || InputController::TouchUp());
  EXPECT_EQ(InputController::GetTouchPos(), glm::vec2(0));
  Touch(Action::Down, {10, 20});
  EXPECT_TRUE(InputController::TouchDown());
  EXPECT_EQ(InputController::GetTouchPos(), glm::vec2(10, 20));
  // Down lasts for one frame; the same finger reads as held from the next.
  StepFrames(1);
  EXPECT_TRUE(InputController::TouchHold());
  Touch(Action::Up, {10, 20});
  EXPECT_TRUE(InputController::TouchUp());
}

}  // namespace
}  // namespace sky
