#pragma once
#include "engine/render/gl.h"
#include <vector>

#include "engine/render/frustum.h"
#include "engine/render/instanced_quad.h"
#include "engine/render/render_context.h"

namespace sky {

class World;

// Soft round shadows on the ground plane under every shadow-casting mesh renderer, where the
// light's ray through the caster meets y = 0; fainter the higher the caster flies. One
// instanced draw.
class ShadowPass {
 public:
  ShadowPass();
  ~ShadowPass();
  void Draw(RenderContext& ctx, const World& world, const Frustum& frustum);

 private:
  InstancedQuad quad_;
  std::vector<float> staging_;
  std::shared_ptr<Material> material_;
};

}  // namespace sky
