/*
 * Compares two upright cylinders by world position and absolute scale, so mirrored scales count
 * the same.
 */
#include "world/sections_builder_avoid_intersection.h"

#include <cmath>

#include "engine/object/transform.h"

namespace sky {

bool SectionsBuilderAvoidIntersection::IsIntersecting(const SectionsBuilderAvoidIntersection& other) const {
  const glm::vec3 a = transform().position();
  const glm::vec3 b = other.transform().position();
  const glm::vec3 sa = transform().lossyScale();
  const glm::vec3 sb = other.transform().lossyScale();
  const float horizontal = std::hypot(a.x - b.x, a.z - b.z);
  const float vertical = std::fabs(a.y - b.y);
  // Scale y is a full height, hence the half: heights 4 and 2 meet below 3 apart, radii 4 and 2
  // below 6.
  return horizontal < std::fabs(sa.x) + std::fabs(sb.x) && vertical < (std::fabs(sa.y) + std::fabs(sb.y)) / 2.0f;
}

}  // namespace sky
