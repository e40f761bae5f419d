#pragma once
#include <memory>

#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "engine/render/mesh.h"

namespace sky {

// The mesh a MeshRenderer on the same object draws. Authored meshes belong to the asset
// database; a mesh made at run time can be handed over with SetMesh, which keeps it alive.
class MeshFilter final : public Component {
 public:
  const Mesh* mesh = nullptr;  // authored: a mesh id

  const Mesh* sharedMesh() const { return mesh; }
  void SetSharedMesh(const Mesh* m) {
    mesh = m;
    owned_.reset();
  }
  void SetMesh(std::shared_ptr<const Mesh> m) {
    owned_ = std::move(m);
    mesh = owned_.get();
  }

  static void Reflect(TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::mesh); }

 private:
  std::shared_ptr<const Mesh> owned_;
};

}  // namespace sky
