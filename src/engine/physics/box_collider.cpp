/*
 * Scales an authored box to world half extents.
 */
#include "engine/physics/box_collider.h"

namespace sky {

ColliderShape BoxCollider::WorldShape(const glm::vec3& s) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  // Edge -2 gives 0; scale -3 acts as 3.
  shape.size = glm::max(glm::vec3(0), size) * 0.5f * glm::abs(s);
  return shape;
}

}  // namespace sky
