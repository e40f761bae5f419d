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

const Mesh& WithArrays(const Mesh& mesh) {
  mesh.EnsureArrays();
  return mesh;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// A copy is another mesh: it gets its own id so the renderer never confuses the two. It holds
// its arrays and no recipe, since it is made to be edited.
Mesh::Mesh(const Mesh& other)
    : name(WithArrays(other).name),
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
  other.EnsureArrays();
  released_ = false;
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

bool Mesh::ReleaseArrays() const {
  if (!recipe_) return false;
  if (released_) return true;
  Mesh& self = const_cast<Mesh&>(*this);  // the arrays are what the recipe makes: a cache of it
  releasedVertices_ = positions.size();
  releasedIndices_ = indices.size();
  std::vector<glm::vec3>().swap(self.positions);
  std::vector<glm::vec3>().swap(self.normals);
  std::vector<glm::vec4>().swap(self.colors);
  std::vector<glm::vec2>().swap(self.uvs);
  std::vector<uint32_t>().swap(self.indices);
  released_ = true;
  return true;
}

bool Mesh::ReleaseArraysInto(Mesh& spare) const {
  if (!recipe_ || released_ || &spare == this) return ReleaseArrays();
  const size_t vertices = positions.size(), indexes = indices.size();
  const_cast<Mesh&>(*this).SwapArrays(spare);
  ReleaseArrays();  // drops what the spare held, normally nothing
  releasedVertices_ = vertices;
  releasedIndices_ = indexes;
  return true;
}

void Mesh::SwapArrays(Mesh& other) {
  positions.swap(other.positions);
  normals.swap(other.normals);
  colors.swap(other.colors);
  uvs.swap(other.uvs);
  indices.swap(other.indices);
}

void Mesh::EnsureArrays() const {
  if (!released_) return;
  Mesh& self = const_cast<Mesh&>(*this);
  released_ = false;
  // The recipe builds as any maker does (Finish marks the mesh changed, which drops a recipe):
  // the mesh is the same one afterwards, so its recipe and version are put back.
  Recipe recipe = std::move(self.recipe_);
  const uint64_t version = version_;
  recipe(self);
  self.recipe_ = std::move(recipe);
  self.version_ = version;
}

SubMesh Mesh::GetSubMesh(int slot) const {
  if (subMeshes.empty()) return {0, uint32_t(indexCount())};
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
