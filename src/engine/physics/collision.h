#pragma once
#include <glm/glm.hpp>

namespace sky {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a component is told about a solid contact: the other side and where they touch.
// The pointers are valid during the callback only.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if it has one
  glm::vec3 point{0};              // a world point where the two touch

  GameObject& gameObject() const;  // the other collider's object
  Transform& transform() const;
};

}  // namespace sky
