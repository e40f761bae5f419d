/*
 * Describes a mesh collider as a shape value that carries the scale, the mesh pointer and the
 * mesh's id and version.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/render/mesh.h"

namespace sky {

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
  t.template Base<Collider>();
  t.Field("convex", &MeshCollider::convex).Field("sharedMesh", &MeshCollider::sharedMesh);
}

ColliderShape MeshCollider::WorldShape(const glm::vec3& s) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Mesh;
  shape.size = s;
  shape.mesh = sharedMesh;
  // With no mesh set, id and version stay at ColliderShape's defaults.
  if (sharedMesh) {
    shape.meshId = sharedMesh->id();
    shape.meshVersion = sharedMesh->version();
  }
  shape.convex = convex;
  return shape;
}

}  // namespace sky
