#include "engine/render/gpu_mesh_cache.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace sky {
namespace {

// Per vertex: position, normal, colour, and texture coordinates only when the mesh has any. A
// disabled attribute reads as (0, 0, 0, 1), so a mesh without them still sees (0, 0), as before,
// in a sixth less room: built meshes carry none.
constexpr size_t kFloatsWithoutUv = 3 + 3 + 4;
constexpr size_t kUvFloats = 2;

void Release(GpuMeshCache::Entry& e) {
  glDeleteVertexArrays(1, &e.vao);
  glDeleteBuffers(1, &e.vbo);
  glDeleteBuffers(1, &e.ibo);
}

// A mesh that can make its arrays again hands them back once uploaded: the buffers are then its
// only copy until they are dropped, and the next upload makes the arrays again. Needs the
// entry's VAO bound.
void Upload(GpuMeshCache::Entry& e, const Mesh& mesh) {
  mesh.EnsureArrays();
  const size_t n = mesh.positions.size();
  const bool withUv = !mesh.uvs.empty();
  const size_t stride = kFloatsWithoutUv + (withUv ? kUvFloats : 0);
  std::vector<float> vertices(n * stride);
  for (size_t i = 0; i < n; ++i) {
    float* v = &vertices[i * stride];
    const glm::vec3& p = mesh.positions[i];
    const glm::vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
    const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1);
    const float values[kFloatsWithoutUv] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, c.r, c.g, c.b, c.a};
    std::copy(std::begin(values), std::end(values), v);
    if (withUv) {
      const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
      v[kFloatsWithoutUv] = uv.x;
      v[kFloatsWithoutUv + 1] = uv.y;
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  const GLsizei bytes = GLsizei(stride * sizeof(float));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, bytes, (void*)0);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, bytes, (void*)(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, bytes, (void*)(6 * sizeof(float)));
  if (withUv) {
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, bytes, (void*)(kFloatsWithoutUv * sizeof(float)));
  } else {
    glDisableVertexAttribArray(3);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  e.indexCount = GLsizei(mesh.indices.size());
  e.version = mesh.version();
  mesh.ReleaseArrays();
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [id, e] : entries_) Release(e);
}

const GpuMeshCache::Entry& GpuMeshCache::Get(const Mesh& mesh, GLuint instanceBuffer, int64_t frame) {
  auto [it, fresh] = entries_.try_emplace(mesh.id());
  Entry& e = it->second;
  e.lastUsed = frame;
  if (fresh) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vbo);
    glGenBuffers(1, &e.ibo);
    glBindVertexArray(e.vao);
    Upload(e, mesh);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint a = 4; a <= 10; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
  } else if (e.version != mesh.version()) {
    glBindVertexArray(e.vao);
    Upload(e, mesh);
    glBindVertexArray(0);
  }
  return e;
}

void GpuMeshCache::DropUnused(int64_t frame, int64_t maxAge) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame - it->second.lastUsed > maxAge) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sky
