/*
 * Keeps a pressed flag from pointer events and turns it, together with interactability, into a
 * state tint that LateUpdate reapplies on each call, so changed fields need no notification.
 */
#include "engine/ui/selectable.h"

#include "engine/object/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace sky {

bool Selectable::IsInteractable() const { return interactable && GroupStateOf(gameObject()).interactable; }

Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::LateUpdate() {
  Graphic* g = target();
  if (!g) return;
  if (!IsInteractable()) g->SetStateTint(disabledColor);
  else g->SetStateTint(pressed_ ? pressedColor : normalColor);
}

void Selectable::OnDisable() {
  // Dropped here so that a press held while disabling does not still count after enabling again.
  pressed_ = false;
  if (Graphic* g = target()) g->SetStateTint(kWhite);
}

}  // namespace sky
