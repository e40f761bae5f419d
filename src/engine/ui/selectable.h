#pragma once
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace sky {

// Base of the controls: whether it responds, and the tint of its target graphic by state
// (normal, pressed, not interactable). `interactable` is a plain field; groups above can
// switch it off too (CanvasGroup.interactable).
class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // empty: the graphic on this object
  Color normalColor = kWhite;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  Graphic* target() const;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

  void LateUpdate() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
  }

 private:
  bool pressed_ = false;
};

}  // namespace sky
