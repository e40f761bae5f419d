#pragma once
#include "engine/render/gl.h"
#include <cstdint>
#include <vector>

namespace sky {

struct StripVertex {
  float position[3];
  float normal[3];
  float color[4];
  float uv[2];
};

// Triangles built on the CPU every frame in world space (trails, text), streamed to one
// vertex and index buffer and drawn by ranges.
class StripGeometry {
 public:
  StripGeometry();
  ~StripGeometry();
  void Upload(const std::vector<StripVertex>& vertices, const std::vector<uint32_t>& indices);
  void Draw(size_t firstIndex, size_t indexCount) const;

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace sky
