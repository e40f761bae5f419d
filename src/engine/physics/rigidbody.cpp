#include "engine/physics/rigidbody.h"

#include "engine/object/game_object.h"
#include "engine/physics/physics_world.h"

namespace sky {

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (!physics_) return;  // not awake: its object has never been active
  targetPosition_ = position;
  movePosition_ = true;
  physics_->QueueMove(*this);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (!physics_) return;
  targetRotation_ = rotation;
  moveRotation_ = true;
  physics_->QueueMove(*this);
}

glm::vec3 Rigidbody::position() const { return transform().position(); }
glm::quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::Awake() { PhysicsWorld::For(world()).Add(*this); }

void Rigidbody::OnDisable() {
  // A switched-off object does not move; a move asked just before is dropped.
  movePosition_ = moveRotation_ = false;
}

void Rigidbody::OnDestroy() {
  if (physics_) physics_->Remove(*this);
}

}  // namespace sky
