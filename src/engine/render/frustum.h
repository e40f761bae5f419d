#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sky {

// The six planes of a view-projection matrix, normals pointing inside.
struct Frustum {
  glm::vec4 planes[6];
  static Frustum FromMatrix(const glm::mat4& viewProj);
  bool IntersectsSphere(const glm::vec3& center, float radius) const;
};

}  // namespace sky
