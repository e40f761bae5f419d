#pragma once
#include "engine/render/gl.h"
#include <glm/mat4x4.hpp>

#include "engine/render/render_context.h"

namespace sky {

// The sky material on the far plane, behind everything: drawn after the opaque geometry with
// the depth test on, so it only shades what nothing else covers.
class SkyPass {
 public:
  SkyPass();
  ~SkyPass();
  void Draw(RenderContext& ctx, const Material& sky);

 private:
  GLuint vao_ = 0;  // empty: the vertex stage makes its own triangle
};

}  // namespace sky
