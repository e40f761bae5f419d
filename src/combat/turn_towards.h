#pragma once
#include <glm/gtc/quaternion.hpp>

namespace sky {

// The turn rule of aims and homing shots: from `from` toward `to` by at most `maxDegrees` along
// the shorter arc, landing exactly on `to` once within reach or within about 0.16 degrees
// (half-angle cosine above 0.999999).
glm::quat TurnTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

}  // namespace sky
