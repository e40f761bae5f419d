#pragma once
#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/physics/collider_shape.h"
#include "engine/reflect/reflect.h"

namespace sky {

class PhysicsWorld;
class Rigidbody;

// Base of the shapes that take part in contacts and queries. A collider joins its world's
// physics when it wakes and stays there until destroyed; switching it (or its object) off
// only takes it out of contacts and queries. Changes to its fields, its object's transform
// and layer reach the physics at the next fixed step (or at Physics::SyncTransforms).
class Collider : public Component {
 public:
  bool isTrigger = false;  // authored: reports trigger contacts instead of collisions
  glm::vec3 center{0};     // authored: the shape's centre in the object's local space

  // The nearest Rigidbody on this object or above it, when this collider is awake.
  Rigidbody* attachedRigidbody() const { return body_; }

  // The shape in world units for an object of this scale.
  virtual ColliderShape WorldShape(const glm::vec3& lossyScale) const = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
  }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;
  Rigidbody* body_ = nullptr;
  int entry_ = -1;
};

}  // namespace sky
