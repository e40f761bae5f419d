#pragma once
#include "engine/render/gl.h"
#include <vector>

#include "engine/render/frustum.h"
#include "engine/render/instanced_quad.h"
#include "engine/render/render_context.h"

namespace sky {

class World;

// Every live particle of the world's particle systems as a camera-facing quad: one instanced
// draw per system, systems far to near.
class ParticlePass {
 public:
  ParticlePass();
  ~ParticlePass();
  void Draw(RenderContext& ctx, const World& world);

 private:
  InstancedQuad quad_;
  std::vector<float> staging_;
};

}  // namespace sky
