/*
 * Builds flat-shaded shapes by cutting each into planar polygons and passing them to Face, the one
 * place that appends vertices. Shapes are defined in a unit space centred on the origin and placed
 * by the matrix given. Face files triangle indices under the sub-mesh chosen by SetSubMesh, and
 * the mesh has no indices from them until Finish joins the lists. Finish must therefore come last,
 * after which the builder's lists are empty again.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/math/mathf.h"
#include "engine/math/perlin.h"

namespace sky {
namespace {

glm::vec3 Apply(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

// Four corners of an axis face with outward normal cross(u, v).
std::vector<glm::vec3> AxisFace(glm::vec3 center, glm::vec3 u, glm::vec3 v) {
  return {center - u - v, center + u - v, center + u + v, center - u + v};
}

glm::vec3 RingPoint(float radius, float y, int i, int segments) {
  // The modulo makes the point after the last one exactly equal to the first, so rings close
  // without a gap. Angles run from +x towards +z.
  float a = 2.0f * kPi * float(i % segments) / float(segments);
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

// Stable pseudo-random value in [-1, 1] for a cell, so a tile looks the same on every load.
float CellNoise(int x, int z, float seed) {
  // Unsigned arithmetic wraps by definition, which keeps the hash the same everywhere. The seed
  // counts in steps of a thousandth.
  uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(z) * 19349663u ^ uint32_t(int(seed * 1000.0f)) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // The low 16 bits map 0 to -1 and 65535 to 1.
  return float(h & 0xFFFF) / 32767.5f - 1.0f;
}

}  // namespace

// Transforms the ring, drops repeated points, finds one normal and emits a triangle fan with its
// own vertices, so neighbouring faces never share a normal. The ring must be planar and convex,
// and wound so that it is counter-clockwise seen from outside. Rings that collapse to fewer than
// three points or to no area add nothing.
void MeshBuilder::Face(const glm::mat4& m, const std::vector<glm::vec3>& ring, const Color& color) {
  std::vector<glm::vec3> pts;
  pts.reserve(ring.size());
  for (const glm::vec3& p : ring) {
    glm::vec3 q = Apply(m, p);
    // Merging equal neighbours, including last with first below, lets callers pass collapsed
    // quads: in a sphere's top ring point(0, i) equals point(0, i + 1), and the quad becomes a
    // triangle.
    if (pts.empty() || glm::length(q - pts.back()) > 1e-6f) pts.push_back(q);
  }
  while (pts.size() > 1 && glm::length(pts.front() - pts.back()) <= 1e-6f) pts.pop_back();
  if (pts.size() < 3) return;
  // A mirroring matrix turns the winding round, so the order is reversed to keep the face pointing
  // outwards.
  if (glm::determinant(glm::mat3(m)) < 0) std::reverse(pts.begin(), pts.end());
  // Newell's normal: robust for any planar polygon, sized by its area.
  glm::vec3 n(0);
  for (size_t i = 0; i < pts.size(); ++i) {
    const glm::vec3& a = pts[i];
    const glm::vec3& b = pts[(i + 1) % pts.size()];
    n += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  // The length is twice the polygon's area: a unit square gives 2.
  float len = glm::length(n);
  if (len <= 1e-12f) return;
  n /= len;
  uint32_t base = uint32_t(mesh_.positions.size());
  for (const glm::vec3& p : pts) {
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(n);
    mesh_.colors.push_back(color);  // no texture coordinates: the renderer reads (0, 0) for them
  }
  std::vector<uint32_t>& out = subIndices_[current_];
  // Four points give the triangles 0 1 2 and 0 2 3.
  for (uint32_t i = 1; i + 1 < pts.size(); ++i) {
    out.push_back(base);
    out.push_back(base + i);
    out.push_back(base + i + 1);
  }
}

void MeshBuilder::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const Color& color) {
  Face(glm::mat4(1), {a, b, c}, color);
}

void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const Color& color) {
  Face(glm::mat4(1), {a, b, c, d}, color);
}

void MeshBuilder::Box(const glm::mat4& m, const Color& c) {
  // In each call below, the cross product of the last two vectors points along the first, the
  // face's centre. Swapping them would turn that face inside out.
  const glm::vec3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
  Face(m, AxisFace(x, y, z), c);
  Face(m, AxisFace(-x, z, y), c);
  Face(m, AxisFace(y, z, x), c);
  Face(m, AxisFace(-y, x, z), c);
  Face(m, AxisFace(z, x, y), c);
  Face(m, AxisFace(-z, y, x), c);
}

// A ramp of full height at the back (z = -0.5) that slopes down to the floor's front edge.
void MeshBuilder::Wedge(const glm::mat4& m, const Color& c) {
  const glm::vec3 bbl(-0.5f, -0.5f, -0.5f), bbr(0.5f, -0.5f, -0.5f), bfr(0.5f, -0.5f, 0.5f), bfl(-0.5f, -0.5f, 0.5f);
  const glm::vec3 tbl(-0.5f, 0.5f, -0.5f), tbr(0.5f, 0.5f, -0.5f);
  Face(m, {bbl, bbr, bfr, bfl}, c);  // floor
  Face(m, {bbl, tbl, tbr, bbr}, c);  // back
  Face(m, {bfl, bfr, tbr, tbl}, c);  // slope
  Face(m, {bbr, tbr, bfr}, c);       // right side
  Face(m, {bbl, bfl, tbl}, c);       // left side
}

void MeshBuilder::Cylinder(const glm::mat4& m, const Color& c, int segments) { Cone(m, c, segments, 0.5f); }

void MeshBuilder::Cone(const glm::mat4& m, const Color& c, int segments, float topRadius) {
  segments = std::max(3, segments);
  const bool pointed = topRadius <= 0;
  std::vector<glm::vec3> top, bottom;
  for (int i = 0; i < segments; ++i) {
    glm::vec3 b0 = RingPoint(0.5f, -0.5f, i, segments), b1 = RingPoint(0.5f, -0.5f, i + 1, segments);
    if (pointed) {
      Face(m, {b0, glm::vec3(0, 0.5f, 0), b1}, c);
    } else {
      glm::vec3 t0 = RingPoint(topRadius, 0.5f, i, segments), t1 = RingPoint(topRadius, 0.5f, i + 1, segments);
      Face(m, {b0, t0, t1, b1}, c);
      // The top ring is gathered backwards: increasing angles wind a cap to face down, which suits
      // the bottom, while the top must face up. With 4 segments the order is 0, 3, 2, 1.
      top.push_back(RingPoint(topRadius, 0.5f, segments - i, segments));
    }
    bottom.push_back(b0);
  }
  Face(m, bottom, c);
  if (!pointed) Face(m, top, c);
}

void MeshBuilder::Sphere(const glm::mat4& m, const Color& c, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  // j runs from the top pole to the bottom one and i runs around the axis. Unscaled, 8 segments
  // and 4 rings give 8 + 32 + 8 = 48 triangles, because the quads touching a pole collapse.
  auto point = [&](int j, int i) {
    float phi = kPi * float(j) / float(rings);
    float theta = 2.0f * kPi * float(i % segments) / float(segments);
    return 0.5f * glm::vec3(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
  };
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < segments; ++i) Face(m, {point(j + 1, i), point(j, i), point(j, i + 1), point(j + 1, i + 1)}, c);
}

void MeshBuilder::Terrain(const glm::mat4& m, const Color& c, const TerrainParams& p) {
  const int n = std::max(1, p.cells);
  // Height depends only on the grid indices and the parameters, so cells meeting at a corner
  // compute the same point and leave no cracks, though they share no vertices.
  auto height = [&](int ix, int iz) {
    float x = float(ix) / float(n) - 0.5f, z = float(iz) / float(n) - 0.5f;
    float edge = std::min(0.5f - std::fabs(x), 0.5f - std::fabs(z));
    float fade = p.edgeFalloff > 0 ? SmoothStep(0.0f, 1.0f, edge / p.edgeFalloff) : 1.0f;
    // Noise is sampled by grid index, not by position, so changing the cell count changes the
    // landscape as well as its detail.
    float noise = PerlinNoise((float(ix) + p.seed * 17.0f) * p.noiseScale, (float(iz) + p.seed * 31.0f) * p.noiseScale);
    const float r = std::sqrt(x * x + z * z) / 0.5f;  // 1 at the middle of each side
    // The ratio is 0 at r = 1 and reaches 1 at r = 0.4. The dome is added apart from the noise, so
    // neither height nor edge fade scales it.
    const float island = p.dome * SmoothStep(0.0f, 1.0f, (1.0f - r) / 0.6f);
    return p.height * (noise - 0.5f) * 2.0f * fade + island;
  };
  auto vertex = [&](int ix, int iz) {
    return glm::vec3(float(ix) / float(n) - 0.5f, height(ix, iz), float(iz) / float(n) - 0.5f);
  };
  auto colorAt = [&](float h, int ix, int iz, int half) {
    // The last band whose height is not above h wins, so bands must be listed from low to high.
    // With bands at 0, 0.2 and 0.5, h = 0.3 takes the second; anything below the first band still
    // takes the first colour. Heights are compared before the matrix is applied.
    Color col = p.bands.empty() ? c : p.bands.front().color;
    for (const TerrainBand& band : p.bands)
      if (h >= band.height) col = band.color;
    // Doubling ix and adding half gives the two triangles of a cell different noise inputs.
    float k = 1.0f + p.jitter * CellNoise(ix * 2 + half, iz, p.seed);
    return Color(glm::clamp(glm::vec3(col) * k, 0.0f, 1.0f), col.a);
  };
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix) {
      glm::vec3 p00 = vertex(ix, iz), p10 = vertex(ix + 1, iz), p11 = vertex(ix + 1, iz + 1), p01 = vertex(ix, iz + 1);
      // The diagonal alternates like a chessboard, so the ground shows no grain in one direction.
      if ((ix + iz) % 2 == 0) {
        Face(m, {p00, p01, p11}, colorAt((p00.y + p01.y + p11.y) / 3.0f, ix, iz, 0));
        Face(m, {p00, p11, p10}, colorAt((p00.y + p11.y + p10.y) / 3.0f, ix, iz, 1));
      } else {
        Face(m, {p00, p01, p10}, colorAt((p00.y + p01.y + p10.y) / 3.0f, ix, iz, 0));
        Face(m, {p01, p11, p10}, colorAt((p01.y + p11.y + p10.y) / 3.0f, ix, iz, 1));
      }
    }
}

void MeshBuilder::SetSubMesh(int index) {
  current_ = size_t(std::max(0, index));
  // Indices passed over get empty lists, so later sub-meshes keep the number of their material
  // slot.
  if (subIndices_.size() <= current_) subIndices_.resize(current_ + 1);
}

void MeshBuilder::Finish() {
  mesh_.subMeshes.clear();
  for (const auto& list : subIndices_) {
    // The start is read before the list is appended: lists of 6 and 3 indices become {0, 6} and
    // {6, 3}. A single list records no sub-mesh, which Mesh reads as one range of every index.
    if (subIndices_.size() > 1) mesh_.subMeshes.push_back({uint32_t(mesh_.indices.size()), uint32_t(list.size())});
    mesh_.indices.insert(mesh_.indices.end(), list.begin(), list.end());
  }
  subIndices_.assign(1, {});
  current_ = 0;
  // Meshes live for the whole run: give back the room their growth left over (a sixth or so).
  mesh_.positions.shrink_to_fit();
  mesh_.normals.shrink_to_fit();
  mesh_.colors.shrink_to_fit();
  mesh_.indices.shrink_to_fit();
  mesh_.RecalculateBounds();
  // This also drops the mesh's recipe, so a maker has to call SetRecipe after Finish.
  mesh_.MarkChanged();
}

}  // namespace sky
