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
  // A box of any orientation: its centre and its three half-edges (from the centre to a face).
  // Tighter than its bounding sphere for flat or long boxes, such as tiles of ground.
  bool IntersectsBox(const glm::vec3& center, const glm::vec3 (&halfEdges)[3]) const;
};

}  // namespace sky
