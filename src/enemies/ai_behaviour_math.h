#pragma once
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace sky {

// The offset from a unit to the player over the ground plane (height dropped) and its length.
struct GroundOffset {
  glm::vec3 offset{0};
  float distance = 0;

  GroundOffset(const glm::vec3& from, const glm::vec3& to)
      : offset(to.x - from.x, 0, to.z - from.z), distance(glm::length(offset)) {}

  // Below this a unit stands on the player: it has no heading toward or away from it.
  static constexpr float kNoDirection = 0.00001f;
  glm::vec3 Toward() const { return distance <= kNoDirection ? glm::vec3(0) : offset / distance; }
};

}  // namespace sky
