#include "engine/physics/mesh_collider.h"

namespace sky {

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
  mesh_ = std::move(mesh);
  ++meshVersion_;
}

ColliderShape MeshCollider::WorldShape(const glm::vec3& s) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Mesh;
  shape.size = s;
  shape.mesh = mesh_.get();
  shape.meshVersion = meshVersion_;
  shape.convex = convex;
  return shape;
}

}  // namespace sky
