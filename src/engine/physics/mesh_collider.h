#pragma once
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/collision_mesh.h"

namespace sky {

// Triangles given by code (SetMesh). A convex mesh collider is the hull of its vertices and
// can touch anything; a concave one touches convex shapes only, never another concave mesh.
class MeshCollider : public Collider {
 public:
  bool convex = false;  // authored

  void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
  const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }

  ColliderShape WorldShape(const glm::vec3& lossyScale) const override;

  static void Reflect(TypeBuilder<MeshCollider>& t) {
    t.template Base<Collider>();
    t.Field("convex", &MeshCollider::convex);
  }

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
  uint32_t meshVersion_ = 0;
};

}  // namespace sky
