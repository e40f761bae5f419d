/*
 * Projects a world point through the main camera into the local space of an interface element's
 * parent. AlignToWorldPosition does the arithmetic; the two components reach it from Start and,
 * while keepAligned is set, from LateUpdate.
 */
#include "toolkit/utils/ui_utils.h"

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace sky {

void UIUtils::AlignToWorldPosition(const glm::vec3& worldPoint, Transform& element) {
  Camera* cam = Camera::main();
  if (!cam) return;
  const glm::vec3 v = cam->WorldToViewportPoint(worldPoint);
  // The negated form also rejects a NaN depth.
  if (!(v.z > 0)) return;  // behind the camera
  Transform* parent = element.parent();
  Canvas* canvas = parent ? parent->gameObject().GetComponentInParent<Canvas>(true) : nullptr;
  if (!canvas) return;
  const glm::vec2 s = canvas->size();
  const glm::vec3 p = parent->position();
  const glm::vec3 c = canvas->transform().position();
  const float k = canvas->transform().localScale().x;
  // The scale divides the parent's offset below, so a canvas scaled to zero leaves the element
  // where it is.
  if (k == 0) return;
  // The viewport fraction becomes an offset from the canvas centre, less the parent's own offset
  // in canvas units. With v.x 0.75 and width 800 that is 600 - 400 = 200; a parent 50 to the right
  // at scale 0.5 takes off 100, leaving 100.
  const glm::vec2 local(v.x * s.x - s.x / 2 - (p.x - c.x) / k, v.y * s.y - s.y / 2 - (p.y - c.y) / k);
  if (RectTransform* rect = element.gameObject().GetComponent<RectTransform>()) rect->SetLocalPosition(local);
  element.SetLocalPosition(glm::vec3(local, 0));
}

void UIUtils::AlignToWorldObject(const Transform& worldObject, Transform& element) {
  AlignToWorldPosition(worldObject.position(), element);
}

void UIAlignToWorldPosition::AlignNow() { UIUtils::AlignToWorldPosition(targetPosition, transform()); }

void UIAlignToWorldPosition::Start() {
  rectTransform = Ref<RectTransform>(GetComponent<RectTransform>());
  AlignNow();
}

void UIAlignToWorldPosition::LateUpdate() {
  if (keepAligned) AlignNow();
}

void UIAlignToWorldTarget::Start() {
  rectTransform = Ref<RectTransform>(GetComponent<RectTransform>());
  if (Transform* t = target.get()) UIUtils::AlignToWorldObject(*t, transform());
}

void UIAlignToWorldTarget::LateUpdate() {
  if (keepAligned)
    if (Transform* t = target.get()) UIUtils::AlignToWorldObject(*t, transform());
}

}  // namespace sky
