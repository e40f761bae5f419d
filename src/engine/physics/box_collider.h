#pragma once
#include "engine/physics/collider.h"

namespace sky {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1};  // authored: full edge lengths in the object's local space

  BoxCollider() { SetShapeFields(&size, &size + 1); }

  ColliderShape WorldShape(const glm::vec3& lossyScale) const override;

  static void Reflect(TypeBuilder<BoxCollider>& t) {
    t.template Base<Collider>();
    t.Field("size", &BoxCollider::size);
  }
};

}  // namespace sky
