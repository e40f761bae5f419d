#pragma once
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_rect.h"

namespace sky {

class RectTransform;

// Something an interface element draws and that pointer ray casts can hit. The base draws
// nothing: a derived type that only catches touches overrides nothing but keeps
// raycastTarget on. `color` is a plain field so animations can drive it by name.
class Graphic : public Component {
 public:
  Color color = kWhite;
  bool raycastTarget = true;

  // Appends this graphic's geometry for `rect`, in the element's own space.
  virtual void PopulateMesh(UiMesh& /*mesh*/, const UiRect& /*rect*/) {}
  // Whether a point of the element's own space (inside `rect`) counts as a hit.
  virtual bool IsRaycastLocationValid(glm::vec2 /*local*/, const UiRect& /*rect*/) const { return true; }

  RectTransform* rectTransform() const;
  // The element's rectangle in its own space.
  UiRect rect() const;

  // Colour multiplied in at draw time by a control's state (pressed, disabled), so it never
  // fights an animation of `color`.
  const Color& stateTint() const { return stateTint_; }
  void SetStateTint(const Color& tint) { stateTint_ = tint; }

  static void Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }

 private:
  Color stateTint_ = kWhite;
};

}  // namespace sky
