/*
 * Flattens the canvases' object trees into one vertex and index list, cut into batches by texture.
 * Visit walks each tree parent first, gathers group opacity on the way down and has each visible
 * graphic fill a shared scratch mesh, which Append transforms, tints and copies. Drawing order is
 * the order of appending, so batches are only ever extended at the end.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cstdint>

#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_texture.h"

namespace sky {
namespace {

void Visit(GameObject& go, float alpha, UiMesh& scratch, UiDrawList& out) {
  if (!go.activeSelf()) return;
  // Groups are gathered before any graphic is drawn, so component order on the object does not
  // matter. Nested groups multiply: 0.5 inside 0.5 gives 0.25. `alpha` is a copy, so siblings are
  // unaffected.
  for (const auto& c : go.components())
    if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled())
      alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
  if (alpha <= 0.0f) return;
  for (const auto& c : go.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->enabled()) continue;
    scratch.Clear();
    g->PopulateMesh(scratch, g->rect());
    if (scratch.empty()) continue;
    const Color tint = g->stateTint() * Color(1, 1, 1, alpha);
    out.Append(scratch, go.transform().localToWorldMatrix(), tint);
  }
  for (Transform* child : go.transform().children()) Visit(child->gameObject(), alpha, scratch, out);
}

}  // namespace

void UiDrawList::Clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
}

void UiDrawList::Append(const UiMesh& mesh, const glm::mat4& toScreen, const Color& tint) {
  for (const UiMesh::Run& run : mesh.runs) {
    const UiTexture* texture = run.texture;
    bool untextured = texture == nullptr;
    if (untextured) {
      const UiTexture* current = batches.empty() ? nullptr : batches.back().texture;
      // Borrowing the white spot of the current texture avoids a batch switch. A negative
      // whiteUv.x means the texture has none.
      texture = current && current->whiteUv.x >= 0.0f ? current : &UiTexture::White();
    }
    if (batches.empty() || batches.back().texture != texture)
      batches.push_back({texture, uint32_t(indices.size()), 0});
    // A run's vertices are one contiguous range of the mesh: copy that range.
    const uint32_t base = uint32_t(vertices.size());
    // For a run without indices, lowest stays above highest and nothing is copied.
    uint32_t lowest = UINT32_MAX, highest = 0;
    for (uint32_t k = 0; k < run.indexCount; ++k) {
      const uint32_t i = mesh.indices[run.firstIndex + k];
      lowest = std::min(lowest, i);
      highest = std::max(highest, i);
    }
    for (uint32_t i = lowest; i <= highest; ++i) {
      UiVertex v = mesh.vertices[i];
      v.position = glm::vec2(toScreen * glm::vec4(v.position, 0.0f, 1.0f));
      if (untextured) v.uv = texture->whiteUv;
      v.color *= tint;
      vertices.push_back(v);
    }
    // Indices are rebased to the copied range: with base 100 and lowest 4, mesh index 5 becomes
    // 101.
    for (uint32_t k = 0; k < run.indexCount; ++k) indices.push_back(base + mesh.indices[run.firstIndex + k] - lowest);
    batches.back().indexCount += run.indexCount;
  }
}

void BuildUiDrawList(const World& world, UiDrawList& out) {
  out.Clear();
  UiMesh scratch;
  for (Canvas* canvas : Canvas::RootCanvases(world)) Visit(canvas->gameObject(), 1.0f, scratch, out);
}

}  // namespace sky
