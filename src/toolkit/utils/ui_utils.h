#pragma once
#include <glm/vec3.hpp>

#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

class Transform;
class RectTransform;

// Places interface elements over points of the world, as the main camera sees them.
class UIUtils {
 public:
  // Moves `element` over `worldPoint`; nothing when the point is behind the camera, when
  // there is no main camera or the element is not under a canvas.
  static void AlignToWorldPosition(const glm::vec3& worldPoint, Transform& element);
  static void AlignToWorldObject(const Transform& worldObject, Transform& element);
};

// Keeps its interface element over a fixed world point.
class UIAlignToWorldPosition : public Component {
 public:
  glm::vec3 targetPosition{0};  // authored
  bool keepAligned = false;     // authored: follow every frame
  Ref<RectTransform> rectTransform;

  void AlignNow();
  void Start() override;
  void LateUpdate() override;

  static void Reflect(TypeBuilder<UIAlignToWorldPosition>& t) {
    t.Field("targetPosition", &UIAlignToWorldPosition::targetPosition)
        .Field("keepAligned", &UIAlignToWorldPosition::keepAligned);
    t.Method("AlignNow", &UIAlignToWorldPosition::AlignNow);
  }
};

// Keeps its interface element over a world object.
class UIAlignToWorldTarget : public Component {
 public:
  Ref<Transform> target;     // authored; may be empty
  bool keepAligned = false;  // authored
  Ref<RectTransform> rectTransform;

  void Start() override;
  void LateUpdate() override;

  static void Reflect(TypeBuilder<UIAlignToWorldTarget>& t) {
    t.Field("target", &UIAlignToWorldTarget::target).Field("keepAligned", &UIAlignToWorldTarget::keepAligned);
  }
};

}  // namespace sky
