#pragma once
#include <glm/glm.hpp>

#include "engine/physics/collider_shape.h"

namespace sky {

// Closed-form test of a sphere against a sphere, box or capsule placed at `pose`; touching
// counts. Meshes have no closed form here (the collision backend tests them).
// Spheres, most of what a query meets, are tested inline; the other shapes out of line.
bool SphereOverlapsSolid(const glm::vec3& center, float radius, const ColliderShape& shape, const ShapePose& pose);
inline bool SphereOverlapsShape(const glm::vec3& center, float radius, const ColliderShape& shape,
                                const ShapePose& pose) {
  if (shape.kind != ColliderShape::Kind::Sphere) return SphereOverlapsSolid(center, radius, shape, pose);
  const glm::vec3 d = center - pose.position;
  const float reach = radius + shape.size.x;
  return glm::dot(d, d) <= reach * reach;
}

}  // namespace sky
