#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"

namespace sky {

// An interface graphic that draws nothing and only catches the pointer over its area.
class UINonDrawingGraphic : public Graphic {
 public:
  void PopulateMesh(UiMesh&, const UiRect&) override {}
  static void Reflect(TypeBuilder<UINonDrawingGraphic>& t) { t.template Base<Graphic>(); }
};

// The same, taking every pointer ray cast that reaches it.
class UITouchable : public UINonDrawingGraphic {
 public:
  bool IsRaycastLocationValid(glm::vec2, const UiRect&) const override { return true; }
  static void Reflect(TypeBuilder<UITouchable>& t) { t.template Base<UINonDrawingGraphic>(); }
};

// Next to a toggle: shows offGraphic exactly while the toggle is off.
class UIToggleOffGraphic : public Component {
 public:
  Ref<Graphic> offGraphic;  // authored
  Ref<Toggle> toggle;       // found on this object at creation

  void Awake() override;
  void Refresh();

  static void Reflect(TypeBuilder<UIToggleOffGraphic>& t) { t.Field("offGraphic", &UIToggleOffGraphic::offGraphic); }
};

}  // namespace sky
