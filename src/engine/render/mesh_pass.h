#pragma once
#include "engine/render/gl.h"
#include <vector>

#include "engine/render/mesh_batcher.h"
#include "engine/render/render_context.h"

namespace sky {

// Instanced draws of mesh batches: one draw call per batch.
class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  // Draws the batches whose queue is opaque (below kQueueTransparent) or blended.
  void Draw(RenderContext& ctx, const std::vector<MeshBatch*>& batches, bool blended);

 private:
  GLuint instanceBuffer_ = 0;
  std::vector<MeshInstanceData> staging_;
};

}  // namespace sky
