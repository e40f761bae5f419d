#pragma once
#include "engine/physics/collider.h"

namespace sky {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // authored, scaled by the object's largest scale axis

  SphereCollider() { SetShapeFields(&radius, &radius + 1); }

  ColliderShape WorldShape(const glm::vec3& lossyScale) const override;

  static void Reflect(TypeBuilder<SphereCollider>& t) {
    t.template Base<Collider>();
    t.Field("radius", &SphereCollider::radius);
  }
};

}  // namespace sky
