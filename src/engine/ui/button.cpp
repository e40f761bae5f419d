/*
 * Checks once that the button can respond, then runs both sets of calls.
 */
#include "engine/ui/button.h"

namespace sky {

void Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  InvokeAll(onClickCalls);
  onClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace sky
