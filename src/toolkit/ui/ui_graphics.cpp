/*
 * Shows a graphic's object in opposition to a toggle: Awake subscribes Refresh to value changes,
 * then calls it once to match the starting state.
 */
#include "toolkit/ui/ui_graphics.h"

#include "engine/object/game_object.h"

namespace sky {

void UIToggleOffGraphic::Awake() {
  toggle = Ref<Toggle>(GetComponent<Toggle>());
  if (Toggle* t = toggle.get()) t->onValueChanged.Add(this, [this](bool) { Refresh(); });
  Refresh();
}

void UIToggleOffGraphic::Refresh() {
  Graphic* off = offGraphic.get();
  Toggle* t = toggle.get();
  if (off && t) off->gameObject().SetActive(!t->isOn());
}

}  // namespace sky
