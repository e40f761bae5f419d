#pragma once
#include "engine/render/gl.h"

namespace sky {

// The GL objects of an instanced unit quad: a vertex array whose attribute 0 holds the quad's
// corners (-0.5..0.5) and an instance buffer for the per-instance attributes the owner
// declares. The vertex array and the instance buffer are left bound after construction.
struct InstancedQuad {
  InstancedQuad();
  ~InstancedQuad();
  InstancedQuad(const InstancedQuad&) = delete;
  InstancedQuad& operator=(const InstancedQuad&) = delete;

  GLuint vao = 0;
  GLuint corners = 0;
  GLuint instances = 0;
};

}  // namespace sky
