/*
 * Answers questions about a shape from its kind.
 */
#include "engine/physics/collider_shape.h"

#include <algorithm>

#include "engine/render/mesh.h"

namespace sky {

float ColliderShape::InnerRadius() const {
  switch (kind) {
    case Kind::Sphere:
    // Length adds nothing: the radius limits a capsule too.
    case Kind::Capsule: return size.x;
    case Kind::Box: return std::min({size.x, size.y, size.z});
    case Kind::Mesh: return 0;
  }
  return 0;
}

// A null mesh is empty; a zero-radius sphere is not.
bool ColliderShape::empty() const { return kind == Kind::Mesh && (!mesh || mesh->vertexCount() == 0); }

}  // namespace sky
