#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <glm/common.hpp>

namespace sky {
namespace {
uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{0};
  return ++next;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// A copy is another mesh: it gets its own id so the renderer never confuses the two.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      positions(other.positions),
      normals(other.normals),
      colors(other.colors),
      uvs(other.uvs),
      indices(other.indices),
      subMeshes(other.subMeshes),
      id_(NextMeshId()),
      bounds_(other.bounds_) {}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name = other.name;
  positions = other.positions;
  normals = other.normals;
  colors = other.colors;
  uvs = other.uvs;
  indices = other.indices;
  subMeshes = other.subMeshes;
  bounds_ = other.bounds_;
  MarkChanged();
  return *this;
}

SubMesh Mesh::GetSubMesh(int slot) const {
  if (subMeshes.empty()) return {0, uint32_t(indices.size())};
  if (slot < 0) slot = 0;
  return subMeshes[size_t(std::min(slot, int(subMeshes.size()) - 1))];
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds_ = Bounds{};
    return;
  }
  bounds_.min = bounds_.max = positions[0];
  for (const glm::vec3& p : positions) {
    bounds_.min = glm::min(bounds_.min, p);
    bounds_.max = glm::max(bounds_.max, p);
  }
}

}  // namespace sky
