#include "world/ground_surface.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "world/ground_sampler.h"
#include "world/map_generator.h"
#include "world/map_part.h"

namespace sky {
namespace {

// Stable value in [-1, 1] for one triangle of the world's grid, so a cell looks the same each
// time a tile is cut for it.
float TriangleNoise(uint32_t h) {
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return float(h & 0xFFFF) / 32767.5f - 1.0f;
}

}  // namespace

void GroundSurface::Reflect(TypeBuilder<GroundSurface>& t) {
  t.Field("height", &GroundSurface::height)
      .Field("relief", &GroundSurface::relief)
      .Field("toneLow", &GroundSurface::toneLow)
      .Field("toneHigh", &GroundSurface::toneHigh)
      .Field("jitter", &GroundSurface::jitter)
      .Field("materialSlot", &GroundSurface::materialSlot)
      .Field("propGroup", &GroundSurface::propGroup)
      .Field("cells", &GroundSurface::cells);
  t.Validate(+[](const GroundSurface& s, LoadContext& ctx) {
    if (s.cells < 1 || s.cells > 32) {
      LoadContext::Scope scope(ctx, "cells");
      ctx.Error("expected 1 to 32 quads per side, got " + std::to_string(s.cells));
    }
    if (s.materialSlot < 0 || s.materialSlot > 15) {
      LoadContext::Scope scope(ctx, "materialSlot");
      ctx.Error("expected a material slot from 0 to 15, got " + std::to_string(s.materialSlot));
    }
    const MeshRenderer* renderer = s.GetComponent<MeshRenderer>();
    if (renderer && s.materialSlot >= int(renderer->materials.size())) {
      LoadContext::Scope scope(ctx, "materialSlot");
      ctx.Error("the renderer has " + std::to_string(renderer->materials.size()) + " material slots, slot " +
                std::to_string(s.materialSlot) + " is not one of them");
    }
  });
}

int GroundSurface::CellsPerSide() const { return std::clamp(cells, 1, 32); }

int GroundSurface::SlotCount() const {
  const MeshRenderer* renderer = GetComponent<MeshRenderer>();
  return renderer ? std::max<int>(1, int(renderer->materials.size())) : 1;
}

Mesh& GroundSurface::Spare() {
  static Mesh spare;
  return spare;
}

void GroundSurface::ReserveArrays(Mesh& m, size_t corners) {
  m.positions.reserve(corners);
  m.normals.reserve(corners);
  m.colors.reserve(corners);
  m.indices.reserve(corners);
}

void GroundSurface::ReserveBuffers() {
  const int n = CellsPerSide();
  const size_t slotCount = size_t(SlotCount());
  // A tile holds no arrays between uploads (see Build): every tile is cut into one spare set of
  // them, with room for exactly a tile's corners at first and only ever growing. The ground is
  // untextured and leaves its texture coordinates out (the renderer reads them as 0), a sixth of
  // the tile. The scratch lists, shared too, only ever grow.
  const size_t corners = size_t(6 * n * n);
  if (!mesh_) mesh_ = std::make_shared<Mesh>();
  if (slotCount > 1) mesh_->subMeshes.reserve(slotCount);
  ReserveArrays(Spare(), corners);
  corners_.reserve(size_t((n + 1) * (n + 1)));
  if (slotIndices_.size() < slotCount) slotIndices_.resize(slotCount);
  for (auto& list : slotIndices_) list.reserve(corners);
}

void GroundSurface::Build(const MapGenerator& map) {
  const MapPart* part = GetComponent<MapPart>();
  if (!part) return;
  if (mesh_) mesh_->ClearRecipe();
  ReserveBuffers();
  Mesh& m = *mesh_;
  m.SwapArrays(Spare());  // cut into the spare's room
  Fill(map, *part);
  m.RecalculateBounds();
  m.MarkChanged();
  // Only the renderer reads a tile's arrays (its collider is a box), and a cell always cuts the
  // same: the tile keeps its counts, sub-meshes and bounds, and makes its arrays again when the
  // renderer uploads it (which gives them back once its copy is made). Tiles built beyond the
  // view hold nothing until they come into it.
  // (One reference is all the recipe holds, so that it fits in the function's own room: a warm
  // rebuild allocates nothing.)
  builtFrom_ = Ref<const MapGenerator>(&map);
  m.SetRecipe([surface = Ref<GroundSurface>(this)](Mesh& mesh) {
    GroundSurface* self = surface.get();
    const MapGenerator* generator = self ? self->builtFrom_.get() : nullptr;
    const MapPart* cell = self ? self->GetComponent<MapPart>() : nullptr;
    if (!generator || !cell) return;
    const int n = self->CellsPerSide();
    ReserveArrays(mesh, size_t(6 * n * n));
    self->Fill(*generator, *cell);
  });
  m.ReleaseArraysInto(Spare());
  if (MeshFilter* filter = GetComponent<MeshFilter>(); filter && filter->sharedMesh() != mesh_.get())
    filter->SetMesh(mesh_);
}

void GroundSurface::Fill(const MapGenerator& map, const MapPart& part) {
  const GroundSampler& sampler = map.Sampler();
  const int n = CellsPerSide();
  const float size = float(map.groundSize);
  const int slotCount = SlotCount();

  corners_.resize(size_t((n + 1) * (n + 1)));
  for (int iz = 0; iz <= n; ++iz)
    for (int ix = 0; ix <= n; ++ix) {
      const float u = float(ix) / float(n) - 0.5f, v = float(iz) / float(n) - 0.5f;
      const GroundSampler::Point p = sampler.At(glm::vec2(float(part.pos.x) + u, float(part.pos.y) + v));
      corners_[size_t(iz * (n + 1) + ix)] = {glm::vec3(u * size, p.height, v * size), p.noise};
    }

  Mesh& m = *mesh_;
  m.positions.clear();
  m.normals.clear();
  m.colors.clear();
  m.uvs.clear();
  m.indices.clear();
  m.subMeshes.clear();
  for (size_t s = 0; s < size_t(slotCount); ++s) slotIndices_[s].clear();

  auto corner = [&](int ix, int iz) -> const Corner& { return corners_[size_t(iz * (n + 1) + ix)]; };
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix) {
      // Grid coordinates of the whole world, so the diagonals alternate across tile borders
      // too and every triangle keeps its shade from one cut to the next.
      const int gx = part.pos.x * n + ix, gz = part.pos.y * n + iz;
      const uint32_t hash = uint32_t(gx) * 73856093u ^ uint32_t(gz) * 19349663u;
      const Corner &c00 = corner(ix, iz), &c10 = corner(ix + 1, iz), &c11 = corner(ix + 1, iz + 1),
                   &c01 = corner(ix, iz + 1);
      if (((gx + gz) & 1) == 0) {
        Triangle(map, c00, c01, c11, hash, slotCount);
        Triangle(map, c00, c11, c10, hash ^ 0x9E3779B9u, slotCount);
      } else {
        Triangle(map, c00, c01, c10, hash, slotCount);
        Triangle(map, c01, c11, c10, hash ^ 0x9E3779B9u, slotCount);
      }
    }

  for (size_t s = 0; s < size_t(slotCount); ++s) {
    const std::vector<uint32_t>& list = slotIndices_[s];
    if (slotCount > 1) m.subMeshes.push_back({uint32_t(m.indices.size()), uint32_t(list.size())});
    m.indices.insert(m.indices.end(), list.begin(), list.end());
  }
}

void GroundSurface::Triangle(const MapGenerator& map, const Corner& a, const Corner& b, const Corner& c,
                             uint32_t hash, int slotCount) {
  const GroundSampler& sampler = map.Sampler();
  const float noise = (a.noise + b.noise + c.noise) / 3.0f;
  const int zone = map.GetZoneIndex(noise);
  const GroundSurface* look = sampler.Surface(zone);
  const int slot = std::clamp(look ? look->materialSlot : 0, 0, slotCount - 1);
  const float k = 1.0f + (look ? look->jitter : 0.0f) * TriangleNoise(hash);
  const Color tone = sampler.Tone(zone, noise);
  const Color color(glm::clamp(glm::vec3(tone) * k, 0.0f, 1.0f), tone.a);
  const glm::vec3 normal = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
  Mesh& m = *mesh_;
  const uint32_t base = uint32_t(m.positions.size());
  for (const Corner* p : {&a, &b, &c}) {
    m.positions.push_back(p->position);
    m.normals.push_back(normal);
    m.colors.push_back(color);
  }
  std::vector<uint32_t>& out = slotIndices_[size_t(slot)];
  out.push_back(base);
  out.push_back(base + 1);
  out.push_back(base + 2);
}

}  // namespace sky
