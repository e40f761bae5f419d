#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

class PhysicsWorld;

// A kinematic body: it carries the colliders on its object and below, and moves only when
// told to. Moves asked with MovePosition / MoveRotation are applied at the next fixed step,
// and a move is swept, so a fast body still meets what lies between its two positions.
// Contacts need a body on at least one side.
class Rigidbody : public Component {
 public:
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);
  // Where the body is now; a pending move shows here after the next fixed step.
  glm::vec3 position() const;
  glm::quat rotation() const;
  bool isKinematic() const { return true; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<Rigidbody>&) {}

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;
  int entry_ = -1;
  glm::vec3 targetPosition_{0};
  glm::quat targetRotation_{1, 0, 0, 0};
  bool movePosition_ = false;
  bool moveRotation_ = false;
};

}  // namespace sky
