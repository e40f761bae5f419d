#include "engine/physics/capsule_collider.h"

#include <algorithm>

namespace sky {

ColliderShape CapsuleCollider::WorldShape(const glm::vec3& s) const {
  const int axis = int(direction);
  const glm::vec3 a = glm::abs(s);
  float across = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, a[i]);
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.axis = axis;
  shape.size.x = std::max(0.0f, radius) * across;
  // The caps come out of the height; a height below two radii leaves a sphere.
  shape.size.y = std::max(0.0f, height * a[axis] * 0.5f - shape.size.x);
  return shape;
}

}  // namespace sky
