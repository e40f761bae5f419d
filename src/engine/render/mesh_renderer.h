#pragma once
#include "engine/render/live_list.h"
#include "engine/render/render_component.h"

namespace sky {

// Draws the MeshFilter's mesh of its object with its materials (one per slot; a mesh has a
// single sub-mesh, so every slot draws the whole mesh with its material, one over the other).
// Renderers sharing mesh and material are drawn in one instanced call. A shadow caster gets a
// soft blob on the ground (y = 0) under it, `shadowSize` wide.
class MeshRenderer final : public RenderComponent {
 public:
  bool castShadow = false;
  float shadowSize = 1.0f;

  static void Reflect(TypeBuilder<MeshRenderer>& t) {
    t.template Base<RenderComponent>();
    t.Field("castShadow", &MeshRenderer::castShadow).Field("shadowSize", &MeshRenderer::shadowSize);
  }

  void OnEnable() override { LiveList<MeshRenderer>::Get().Add(this, liveSlot_); }
  void OnDisable() override { LiveList<MeshRenderer>::Get().Remove(liveSlot_); }

 private:
  int liveSlot_ = -1;
};

}  // namespace sky
