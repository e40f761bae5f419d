#pragma once
#include "engine/physics/collider.h"

namespace sky {

class Mesh;

// The triangles of a mesh resource, in the object's space. A convex mesh collider is the
// hull of the mesh's vertices and can touch anything; a concave one touches convex shapes
// only, never another concave mesh. Without a mesh it touches nothing. Edits to the mesh
// (Mesh::MarkChanged) reach the physics at the next fixed step.
class MeshCollider : public Collider {
 public:
  bool convex = false;               // authored
  const Mesh* sharedMesh = nullptr;  // authored: a mesh id ("meshes/rock")

  ColliderShape WorldShape(const glm::vec3& lossyScale) const override;

  static void Reflect(TypeBuilder<MeshCollider>& t);
};

}  // namespace sky
