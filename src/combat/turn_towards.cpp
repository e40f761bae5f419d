/*
 * Turns one orientation toward another by a bounded angle.
 */
#include "combat/turn_towards.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quaternion_math.h"

namespace sky {

glm::quat TurnTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  // The absolute value makes q and -q, the same rotation, compare equal; the cap keeps acos within
  // its domain.
  const double dot = std::min(std::fabs(double(glm::dot(from, to))), 1.0);
  if (dot > 0.999999) return to;
  const float angle = float(2.0 * std::acos(dot)) * kRad2Deg;
  if (angle <= maxDegrees) return to;
  return Slerp(from, to, maxDegrees / angle);
}

}  // namespace sky
