/*
 * Tests a sphere against a solid by comparing squared distances, which needs no square root.
 */
#include "engine/physics/sphere_overlap.h"

#include <algorithm>

namespace sky {

bool SphereOverlapsSolid(const glm::vec3& center, float radius, const ColliderShape& shape, const ShapePose& pose) {
  const glm::vec3 d = center - pose.position;
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere: return SphereOverlapsShape(center, radius, shape, pose);
    case ColliderShape::Kind::Box: {
      // Nearest point of the box to the centre, in the box's own frame.
      const glm::vec3 local = glm::inverse(pose.rotation) * d;
      // The box's size holds half extents: with size.x 1 and local.x 3 the gap is 2, and a centre
      // inside the box has no gap.
      const glm::vec3 nearest = glm::clamp(local, -shape.size, shape.size);
      const glm::vec3 gap = local - nearest;
      return glm::dot(gap, gap) <= radius * radius;
    }
    case ColliderShape::Kind::Capsule: {
      glm::vec3 axis(0);
      axis[shape.axis] = 1;
      const glm::vec3 half = pose.rotation * axis * shape.size.y;
      // Clamping t keeps the nearest point on the capsule's inner segment; the 1e-12 floor
      // prevents 0/0 when its half length is zero.
      const float t = std::clamp(glm::dot(d, half) / std::max(glm::dot(half, half), 1e-12f), -1.0f, 1.0f);
      const glm::vec3 gap = d - half * t;
      const float reach = radius + shape.size.x;
      return glm::dot(gap, gap) <= reach * reach;
    }
    case ColliderShape::Kind::Mesh: return false;
  }
  return false;
}

}  // namespace sky
