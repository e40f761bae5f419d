#pragma once
#include "engine/events/event.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/pointer_handler.h"

namespace sky {

// Raises onHold once when the pointer stays pressed on it for more than holdDuration seconds of
// game time; a new press is needed for the next one.
class UIHoldButton : public Component, public PointerHandler {
 public:
  float holdDuration = 1.0f;  // authored
  Event<> onHold;
  float holdTime = -1.0f;  // run-time: game time of the press, -1 when not pressed

  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override { holdTime = -1.0f; }
  void Update() override;

  static void Reflect(TypeBuilder<UIHoldButton>& t) { t.Field("holdDuration", &UIHoldButton::holdDuration); }
};

}  // namespace sky
