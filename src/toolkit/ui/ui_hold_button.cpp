/*
 * A press stamps holdTime, and Update raises onHold past the duration, resetting the stamp to -1
 * first so that one press fires once.
 */
#include "toolkit/ui/ui_hold_button.h"

#include "engine/time/time.h"

namespace sky {

void UIHoldButton::OnPointerDown(const PointerEventData&) { holdTime = Time::time(); }

void UIHoldButton::Update() {
  if (holdTime >= 0 && Time::time() - holdTime > holdDuration) {
    holdTime = -1.0f;
    onHold.Raise();
  }
}

}  // namespace sky
