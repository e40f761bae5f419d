#pragma once
#include "engine/physics/collider.h"

namespace sky {

// A cylinder with hemispherical caps along one local axis.
class CapsuleCollider : public Collider {
 public:
  SKY_NESTED_ENUM(Direction, X, Y, Z)
  float radius = 0.5f;                // authored
  float height = 2;                   // authored: tip to tip, at least 2 x radius
  Direction direction = Direction::Y;  // authored: the local axis of the capsule

  // The three fields lie one after another, so they are one run.
  CapsuleCollider() { SetShapeFields(&radius, &direction + 1); }

  ColliderShape WorldShape(const glm::vec3& lossyScale) const override;

  static void Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.template Base<Collider>();
    t.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
  }
};

}  // namespace sky
