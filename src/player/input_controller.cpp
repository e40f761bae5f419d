#include "player/input_controller.h"

#include <vector>

#include "core/core_controller.h"
#include "engine/object/world.h"
#include "engine/platform/input.h"
#include "engine/ui/ui_raycaster.h"

namespace sky {

glm::vec2 InputController::GetTouchPos() { return Input::touchCount() > 0 ? Input::GetTouch(0).position : glm::vec2(0); }

bool InputController::TouchDown() { return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began; }

bool InputController::TouchHold() {
  if (Input::touchCount() == 0) return false;
  const TouchPhase phase = Input::GetTouch(0).phase;
  return phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
}

bool InputController::TouchUp() { return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended; }

bool InputController::TouchCanceled() {
  return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Canceled;
}

bool InputController::IsInputBlocked(glm::vec2 screenPoint) const {
  std::vector<RaycastResult> hits;
  UiRaycastAll(world(), screenPoint, hits);
  for (const RaycastResult& hit : hits)
    if (hit.gameObject && IsBlockingElement(*hit.gameObject)) return true;
  return false;
}

void InputController::Update() {
  CoreController* controller = core.get();
  // Looked up every frame: leaving the playing state cuts the gesture off at once.
  IInputsListener* receiver = controller ? controller->GetCurrentInputsListener() : nullptr;
  const glm::vec2 p = GetTouchPos();
  const glm::vec3 screenPosition(p.x, p.y, 0);
  if (TouchDown() && !IsInputBlocked(p)) {
    if (receiver) receiver->InputDown(screenPosition);
    downValid = true;
    return;
  }
  if (downValid && TouchHold()) {
    if (receiver) receiver->InputMove(screenPosition);
    return;
  }
  if (downValid && TouchUp()) {
    downValid = false;
    if (receiver) receiver->InputUp();
    return;
  }
  // The system took the finger away (focus lost, app sent away): the gesture ends here, or
  // the stick would stay on screen until some later touch ended.
  if (downValid && TouchCanceled()) {
    downValid = false;
    if (receiver) receiver->InputCancel();
  }
}

void InputController::Reflect(TypeBuilder<InputController>& t) { t.Field("core", &InputController::core); }

}  // namespace sky
