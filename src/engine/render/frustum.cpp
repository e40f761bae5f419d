/*
 * Takes six planes from a view-projection matrix and rejects a sphere or box as soon as it lies
 * wholly behind one of them. A shape near a corner can pass while outside.
 */
#include "engine/render/frustum.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace sky {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
  // Rows of the matrix combined (Gribb and Hartmann); glm stores columns.
  auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  Frustum f;
  f.planes[0] = row(3) + row(0);
  f.planes[1] = row(3) - row(0);
  f.planes[2] = row(3) + row(1);
  f.planes[3] = row(3) - row(1);
  f.planes[4] = row(3) + row(2);
  f.planes[5] = row(3) - row(2);
  // Unit normals make the plane equation a true distance, comparable with a radius.
  for (auto& p : f.planes) p /= glm::length(glm::vec3(p));
  return f;
}

bool Frustum::IntersectsSphere(const glm::vec3& c, float radius) const {
  for (const auto& p : planes)
    if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
  return true;
}

bool Frustum::IntersectsBox(const glm::vec3& c, const glm::vec3 (&halfEdges)[3]) const {
  for (const auto& p : planes) {
    const glm::vec3 n(p);
    // The box's half-extent along n: half-edges of 1, 2 and 3 along x, y and z reach 2 for n = +y.
    const float reach = std::fabs(glm::dot(n, halfEdges[0])) + std::fabs(glm::dot(n, halfEdges[1])) +
                        std::fabs(glm::dot(n, halfEdges[2]));
    if (glm::dot(n, c) + p.w < -reach) return false;
  }
  return true;
}

}  // namespace sky
