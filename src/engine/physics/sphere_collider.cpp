/*
 * Builds a sphere's world shape from the largest absolute scale axis; a negative radius counts as
 * zero.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

namespace sky {

ColliderShape SphereCollider::WorldShape(const glm::vec3& s) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  // Radius 0.5 at scale (1, -3, 2) gives 1.5.
  shape.size.x = std::max(0.0f, radius) * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
  return shape;
}

}  // namespace sky
