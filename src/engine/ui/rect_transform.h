#pragma once
#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/ui_rect.h"

namespace sky {

class Canvas;

// Placement of an interface element inside its parent's rectangle, in canvas units.
// The anchors are fractions of the parent rectangle; the pivot is a fraction of this one.
// Rotation and scale are the object's Transform, applied about the pivot.
//
// The layout keeps the Transform's local x and y equal to the pivot's position relative to
// the parent's pivot, so world positions of interface objects are screen pixels. Moving the
// Transform of an element that was laid out before is taken into anchoredPosition at the
// next layout; a fresh element starts where anchoredPosition puts it (use SetLocalPosition
// to place it at once).
class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // This element's rectangle in its own space (the pivot is the origin).
  UiRect rect() const;
  glm::vec2 size() const { return rect().size; }
  // The rectangle this element is placed in, in the parent's space: the parent element's
  // rect, the canvas rect for a canvas's children, an empty rect at the origin otherwise.
  UiRect ParentRect() const;
  // Where the pivot sits in the parent's space for the current anchors and anchoredPosition.
  glm::vec2 PivotInParent() const;

  // Moves the pivot to `local` in the parent's space, now (anchoredPosition follows).
  void SetLocalPosition(glm::vec2 local);
  // Sets the size along one axis (0 = x, 1 = y) whatever the anchors are.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Corners of the rectangle in world space (screen pixels): lower-left, upper-left,
  // upper-right, lower-right.
  void GetWorldCorners(glm::vec3 out[4]) const;
  // Where a screen point falls on this element's plane in its own space; false when the
  // element is seen edge-on.
  bool ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const;
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;

  // Writes this element's Transform for the given parent rectangle; returns its own rect.
  UiRect ApplyLayout(const UiRect& parentRect);

  void Awake() override;

  static void Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
  }

 private:
  UiRect RectFor(const UiRect& parentRect) const;
  glm::vec2 PivotFor(const UiRect& parentRect) const;
  void WriteLocal(glm::vec2 local);

  glm::vec2 lastWritten_{0.0f};
  bool laidOut_ = false;
};

// Where a screen point falls on the plane of a transform, in its own space; false when the
// plane is seen edge-on.
bool ScreenPointToLocal(const Transform& t, glm::vec2 screenPoint, glm::vec2& local);

// The rectangle of an object as the layout sees it: a canvas root's rect, an element's rect,
// or an empty rect at the origin for anything else.
UiRect LayoutRectOf(const GameObject& go);

}  // namespace sky
