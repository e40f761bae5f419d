#pragma once
#include <vector>

#include "engine/events/event.h"
#include "engine/ui/persistent_call.h"
#include "engine/ui/selectable.h"

namespace sky {

// A control that answers a tap: the authored calls ("onClick" in data) run first, then the
// listeners of onClick. Pointer downs and ups reach every handler on the object, so a hold
// button can sit next to it.
class Button : public Selectable {
 public:
  Event<> onClick;
  std::vector<PersistentCall> onClickCalls;

  // A tap, as if the pointer went down and up over the button; nothing when not interactable.
  void Click();

  void OnPointerClick(const PointerEventData& e) override;

  static void Reflect(TypeBuilder<Button>& t) {
    t.template Base<Selectable>();
    t.Field("onClick", &Button::onClickCalls);
    t.Method("Click", &Button::Click);
  }
};

}  // namespace sky
