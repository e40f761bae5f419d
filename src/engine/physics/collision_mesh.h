#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace sky {

// Geometry of a mesh collider: triangles as index triples into `vertices`, in the
// collider object's local space.
struct CollisionMesh {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
};

}  // namespace sky
