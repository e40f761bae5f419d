#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace sky {

// Axis-aligned box in the mesh's own space.
struct Bounds {
  glm::vec3 min{0};
  glm::vec3 max{0};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
};

// A range of a mesh's indices drawn with one material slot.
struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

// Triangle mesh with per-vertex positions, normals, colours and texture coordinates. Front
// faces wind so that cross(b - a, c - a) points out of the surface. Meshes are CPU data; the
// renderer uploads them on first use and again whenever `version()` changes. The art is
// flat-shaded: a face's corners share its colour and normal, and an untextured Lit or Unlit
// material draws each face in one colour (its last corner's).
//
// A mesh given a recipe (an authored mesh: its description) may hand its arrays back while
// nothing needs them, keeping its counts, sub-meshes and bounds: the renderer's copy is enough to
// draw it. Its arrays then read empty until EnsureArrays() makes them again, so a reader of the
// arrays of a mesh it did not make itself calls EnsureArrays() first.
class Mesh {
 public:
  static constexpr const char* kResourceKind = "mesh";

  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> colors;
  std::vector<glm::vec2> uvs;  // may be shorter than positions: the rest read as (0, 0)
  std::vector<uint32_t> indices;
  // Material slot i of a renderer draws sub-mesh i (slots past the last draw the last one
  // again). Empty: one sub-mesh of every index.
  std::vector<SubMesh> subMeshes;

  int subMeshCount() const { return subMeshes.empty() ? 1 : int(subMeshes.size()); }
  SubMesh GetSubMesh(int slot) const;

  // Right whether or not the arrays are held.
  size_t vertexCount() const { return released_ ? releasedVertices_ : positions.size(); }
  size_t indexCount() const { return released_ ? releasedIndices_ : indices.size(); }
  size_t triangleCount() const { return indexCount() / 3; }
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Call after editing the arrays of a mesh that is already on screen. An edited mesh is no
  // longer what its recipe makes, so it forgets the recipe and keeps its arrays from then on.
  void MarkChanged() {
    ++version_;
    recipe_ = nullptr;
  }

  // Makes the arrays the mesh has now (called again whenever they were handed back).
  using Recipe = std::function<void(Mesh&)>;
  void SetRecipe(Recipe recipe) { recipe_ = std::move(recipe); }
  // Drops the recipe before its maker fills the arrays anew: arrays that were handed back are
  // then simply empty, ready to be filled.
  void ClearRecipe() {
    recipe_ = nullptr;
    released_ = false;
  }
  bool hasRecipe() const { return bool(recipe_); }
  // Hands the arrays back when a recipe can make them again; false (and nothing changes) without one.
  bool ReleaseArrays() const;
  // The same, but the arrays move into `spare` (whose own are dropped) rather than being freed: a
  // maker that cuts many meshes in turn keeps one set of room for all of them.
  bool ReleaseArraysInto(Mesh& spare) const;
  // Trades positions, normals, colours, uvs and indices with `other`, room and all.
  void SwapArrays(Mesh& other);
  bool arraysReleased() const { return released_; }
  // Makes the arrays again from the recipe if they were handed back. Const: the mesh stays the
  // same mesh, with the same id and version.
  void EnsureArrays() const;

  uint64_t id() const { return id_; }  // unique per mesh object, never reused
  uint64_t version() const { return version_; }

 private:
  uint64_t id_;
  uint64_t version_ = 0;
  Bounds bounds_;
  Recipe recipe_;
  mutable bool released_ = false;
  mutable size_t releasedVertices_ = 0, releasedIndices_ = 0;
};

}  // namespace sky
