/*
 * Collects quads and triangles into shared vertex and index arrays, with runs marking index ranges
 * of equal texture. Each add first calls BeginRun and then grows the last run by the indices it
 * pushed; the run's range is wrong if the two get out of step.
 */
#include "engine/ui/ui_mesh.h"

namespace sky {

void UiMesh::Clear() {
  vertices.clear();
  indices.clear();
  runs.clear();
}

void UiMesh::BeginRun(const UiTexture* texture) {
  // Only the last run is compared: returning to an earlier texture opens a new run, which keeps
  // the drawing order.
  if (runs.empty() || runs.back().texture != texture)
    runs.push_back({texture, uint32_t(indices.size()), 0});
}

void UiMesh::AddQuad(const UiTexture* texture, glm::vec2 min, glm::vec2 max, glm::vec4 uv, const Color& color) {
  const UiVertex corners[4] = {
      {{min.x, min.y}, {uv.x, uv.y}, color},
      {{max.x, min.y}, {uv.z, uv.y}, color},
      {{max.x, max.y}, {uv.z, uv.w}, color},
      {{min.x, max.y}, {uv.x, uv.w}, color},
  };
  AddQuad(texture, corners);
}

void UiMesh::AddQuad(const UiTexture* texture, const UiVertex corners[4]) {
  BeginRun(texture);
  const uint32_t base = uint32_t(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back(corners[i]);
  // Two triangles share the diagonal from corner 0 to corner 2 and keep the winding of the
  // corners.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  runs.back().indexCount += 6;
}

void UiMesh::AddTriangle(const UiTexture* texture, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  BeginRun(texture);
  const uint32_t base = uint32_t(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  for (uint32_t i = 0; i < 3; ++i) indices.push_back(base + i);
  runs.back().indexCount += 3;
}

}  // namespace sky
