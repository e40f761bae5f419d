#pragma once
#include <cstdint>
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

  static constexpr int kShapeWords = 3;  // see SetShapeFields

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

 protected:
  // A subclass names the fields its shape is made from besides the centre, one run of them
  // from `begin` to `end` within this object, whole 4-byte words (at most kShapeWords): a step
  // tells an unchanged collider by comparing their bytes, without making its shape. A collider
  // that names none has its shape made and compared every step.
  void SetShapeFields(const void* begin, const void* end);

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;
  Rigidbody* body_ = nullptr;
  int entry_ = -1;
  uint16_t shapeFieldsAt_ = 0;    // bytes from the start of this object
  uint8_t shapeFieldWords_ = 0;   // 0: none named
};

}  // namespace sky
