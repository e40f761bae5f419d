/*
 * Mirrors the current player's stick on the canvas each frame: decides whether it shows, then
 * places the ring and the knob from the stick's state, which it only reads.
 */
#include "player/joystick_view.h"

#include "core/core_controller.h"
#include "player/player.h"

namespace sky {

void JoystickView::Update() {
  RectTransform* base = stickBase.get();
  if (!base) return;
  const CoreController* controller = core.get();
  const Player* player = controller ? controller->CurrentPlayer() : nullptr;
  const JoystickController* stick = player ? player->joystickController.get() : nullptr;
  // A missing controller, player or stick hides the ring, and so does a state with no input
  // receiver, even if the stick still counts as touched.
  const bool show = stick && stick->Touching() && controller->GetCurrentInputsListener() != nullptr;
  if (base->gameObject().activeSelf() != show) base->gameObject().SetActive(show);
  if (!show) return;

  // The stick works in screen pixels; the canvas lays out in its own units.
  const Canvas* canvas = GetComponentInParent<Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const float radius = stick->Radius() / scale;
  // At a scale factor of 2, a 108 pixel radius becomes 54 canvas units and the ring is 108 units
  // wide.
  base->anchoredPosition = stick->RefMouse() / scale;
  base->sizeDelta = glm::vec2(2 * radius);
  if (RectTransform* k = knob.get()) k->anchoredPosition = stick->LastMove() * radius;
}

void JoystickView::Reflect(TypeBuilder<JoystickView>& t) {
  t.Field("core", &JoystickView::core).Field("stickBase", &JoystickView::stickBase).Field("knob", &JoystickView::knob);
}

}  // namespace sky
