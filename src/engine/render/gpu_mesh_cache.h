#pragma once
#include "engine/render/gl.h"
#include <cstdint>
#include <unordered_map>

#include "engine/render/mesh.h"

namespace sky {

// GL buffers of the meshes drawn lately, by mesh id: uploaded on first use, again when the
// mesh's version moves, dropped after a while unused (the mesh may be gone by then).
class GpuMeshCache {
 public:
  struct Entry {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
  };

  ~GpuMeshCache();
  // The mesh's buffers, its VAO bound to per-vertex attributes 0-3 (position, normal, colour,
  // uv; the uv one off for a mesh without texture coordinates, which then reads (0, 0)) and to
  // `instanceBuffer` for the instance attributes 4-10, whose offsets the caller sets.
  const Entry& Get(const Mesh& mesh, GLuint instanceBuffer, int64_t frame);
  void DropUnused(int64_t frame, int64_t maxAge);

 private:
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace sky
