/*
 * Keeps an on/off state and its graphic in step; SetIsOn updates both before it notifies, so
 * listeners already see the new state when they run.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace sky {

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  UpdateGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  InvokeAll(onValueChangedCalls, MethodArg(on ? 1 : 0));
  onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

}  // namespace sky
