#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/headless_platform.h"
#include "engine/platform/input.h"
#include "engine/platform/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/test_world.h"

namespace sky::test {

// A headless world with a screen, the input system fed by scripted touches, an event system
// and one canvas.
class UiScene : public TestWorld {
 protected:
  UiScene() {
    Input::Reset();
    platform = std::make_unique<HeadlessPlatform>();
    inputSystem = std::make_unique<InputSystem>(platform.get());
    world->AddSystem(inputSystem.get());
    SetScreen({1080, 1920});
    events = Make("EventSystem")->AddComponent<EventSystem>();
    canvas = Make("Canvas")->AddComponent<Canvas>();
  }
  ~UiScene() override {
    world->RemoveSystem(inputSystem.get());
    world.reset();
    Input::Reset();
  }

  void SetScreen(glm::ivec2 pixels) { platform->SetScreenSize(pixels); }

  // An element under `parent` (the canvas when null).
  RectTransform* Element(const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                         glm::vec2 size, Transform* parent = nullptr) {
    GameObject* go = Make(name, parent ? parent : &canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
  }
  // A centred button of `size` at `position` (canvas units from the canvas centre).
  Button* MakeButton(const std::string& name, glm::vec2 position, glm::vec2 size, Transform* parent = nullptr) {
    RectTransform* rt = Element(name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size, parent);
    rt->gameObject().AddComponent<Image>();
    return rt->gameObject().AddComponent<Button>();
  }

  // Screen pixels of a point given in canvas units from the canvas centre.
  glm::vec2 Screen(glm::vec2 canvasPoint) const {
    return glm::vec2(Input::screenSize()) * 0.5f + canvasPoint * canvas->scaleFactor();
  }

  int64_t NextFrame() const { return world->clock().frameCount + 1; }
  void Touch(HeadlessPlatform::PointerAction action, glm::vec2 screen) {
    platform->AddScriptedTouch(NextFrame(), action, screen);
    StepFrames(1);
  }
  void Down(glm::vec2 screen) { Touch(HeadlessPlatform::PointerAction::Down, screen); }
  void Move(glm::vec2 screen) { Touch(HeadlessPlatform::PointerAction::Move, screen); }
  void Up(glm::vec2 screen) { Touch(HeadlessPlatform::PointerAction::Up, screen); }
  void Tap(glm::vec2 screen) {
    Down(screen);
    Up(screen);
  }

  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<InputSystem> inputSystem;
  EventSystem* events = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace sky::test
