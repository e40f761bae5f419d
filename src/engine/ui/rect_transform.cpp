/*
 * Turns anchors, pivot and size into a rectangle and a local position within the parent. RectFor
 * gives the rectangle with the element's own pivot as origin, while PivotFor places that pivot in
 * the parent's space. ApplyLayout joins the two and uses the last position written to tell its own
 * writes from moves made elsewhere.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"

namespace sky {

// With rect() and ParentRect this recurses up the parents until it meets a root canvas or an
// object with neither component, which yields a default rectangle. Nothing is cached, so deep
// elements cost more.
UiRect LayoutRectOf(const GameObject& go) {
  if (const Canvas* canvas = go.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return canvas->rect();
  if (const RectTransform* rt = go.GetComponent<RectTransform>()) return rt->rect();
  return UiRect{};
}

UiRect RectTransform::ParentRect() const {
  const Transform* parent = transform().parent();
  return parent ? LayoutRectOf(parent->gameObject()) : UiRect{};
}

UiRect RectTransform::rect() const {
  if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return canvas->rect();
  return RectFor(ParentRect());
}

UiRect RectTransform::RectFor(const UiRect& parentRect) const {
  // With anchors 0 and 1 in a parent 200 wide and a sizeDelta of -20, the size is 180; a pivot of
  // 0.5 then starts the rectangle at -90.
  const glm::vec2 span = (anchorMax - anchorMin) * parentRect.size;
  const glm::vec2 size = span + sizeDelta;
  return UiRect{-pivot * size, size};
}

glm::vec2 RectTransform::PivotFor(const UiRect& parentRect) const {
  const glm::vec2 lo = parentRect.At(anchorMin);
  const glm::vec2 hi = parentRect.At(anchorMax);
  return lo + (hi - lo) * pivot + anchoredPosition;
}

glm::vec2 RectTransform::PivotInParent() const { return PivotFor(ParentRect()); }

void RectTransform::SetLocalPosition(glm::vec2 local) {
  // Shifts the anchored position by the same distance, so the next layout arrives at this point
  // again.
  anchoredPosition += local - PivotInParent();
  WriteLocal(local);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const UiRect parent = ParentRect();
  const float span = (anchorMax[axis] - anchorMin[axis]) * parent.size[axis];
  sizeDelta[axis] = size - span;
}

void RectTransform::WriteLocal(glm::vec2 local) {
  Transform& t = transform();
  if (glm::vec2(t.localPosition()) != local) t.SetLocalPosition({local.x, local.y, t.localPosition().z});
  // Recorded even when the write was skipped, as ApplyLayout measures outside moves from here.
  lastWritten_ = local;
  laidOut_ = true;
}

UiRect RectTransform::ApplyLayout(const UiRect& parentRect) {
  // A Transform moved since the last layout (an animation, SetParent keeping the world
  // position, game code) moves the anchored position by as much.
  const glm::vec2 current(transform().localPosition());
  // Must come before PivotFor, which reads anchoredPosition. If 10 was written and the Transform
  // now says 15, 5 is added; without this the layout would undo the move. The first layout has no
  // earlier write to compare with.
  if (laidOut_ && current != lastWritten_) anchoredPosition += current - lastWritten_;
  WriteLocal(PivotFor(parentRect));
  return RectFor(parentRect);
}

void RectTransform::Awake() {
  if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return;
  ApplyLayout(ParentRect());
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
  const UiRect r = rect();
  const glm::vec2 lo = r.min, hi = r.max();
  const Transform& t = transform();
  out[0] = t.TransformPoint({lo.x, lo.y, 0});
  out[1] = t.TransformPoint({lo.x, hi.y, 0});
  out[2] = t.TransformPoint({hi.x, hi.y, 0});
  out[3] = t.TransformPoint({hi.x, lo.y, 0});
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const {
  return sky::ScreenPointToLocal(transform(), screenPoint, local);
}

bool ScreenPointToLocal(const Transform& transform, glm::vec2 screenPoint, glm::vec2& local) {
  // A ray looking into the screen through the point, met with the element's plane.
  const glm::mat4 toLocal = transform.worldToLocalMatrix();
  // The screen point is used as a world position at z 0. The direction has w 0, so the element's
  // translation does not affect it.
  const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(screenPoint, 0.0f, 1.0f));
  const glm::vec3 dir = glm::vec3(toLocal * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f));
  // The plane is seen edge on, so there is no single meeting point; `local` is left unset.
  if (std::abs(dir.z) < 1e-6f) return false;
  const float t = -origin.z / dir.z;
  local = glm::vec2(origin + dir * t);
  return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
  glm::vec2 local;
  // The order matters: `local` has a value only when the first test succeeds.
  return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

}  // namespace sky
