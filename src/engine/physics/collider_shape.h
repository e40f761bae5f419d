#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sky {

class Mesh;

// A collider's shape in world units (its object's scale applied), about the collider's centre.
struct ColliderShape {
  enum class Kind { Sphere, Box, Capsule, Mesh };
  Kind kind = Kind::Sphere;
  // Sphere: x = radius. Box: half extents. Capsule: x = radius, y = half the distance
  // between the two cap centres, along `axis`. Mesh: the scale applied to its vertices.
  glm::vec3 size{0};
  int axis = 1;
  const Mesh* mesh = nullptr;
  uint64_t meshId = 0, meshVersion = 0;  // a mesh replaced or edited builds anew
  bool convex = false;
  bool operator==(const ColliderShape&) const = default;

  // Radius of the largest sphere about the centre that stays inside the shape: how far the
  // shape may move in one step before a thin object could slip between two tests.
  float InnerRadius() const;
  // A mesh collider without vertices: it takes part in nothing.
  bool empty() const;
};

// Where a collider's shape sits: its centre point and orientation in the world.
struct ShapePose {
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  bool operator==(const ShapePose&) const = default;
};

}  // namespace sky
