/*
 * Finds the graphics under a screen point by walking the canvases' object trees in pre-order,
 * parents before children. One counter in Walk runs on through the whole search, numbering enabled
 * graphics as they are met, and the hits are sorted by it in descending order.
 */
#include "engine/ui/ui_raycaster.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_input_blocker.h"

namespace sky {
namespace {

struct Walk {
  glm::vec2 point;
  const Canvas* canvas;
  int depth = 0;
  std::vector<RaycastResult>* results;
};

void Visit(GameObject& go, Walk& w) {
  if (!go.activeSelf()) return;
  for (const auto& c : go.components()) {
    // Returning here leaves out the object's own graphics and its whole subtree.
    if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled() && !group->blocksRaycasts)
      return;
  }
  for (const auto& c : go.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->enabled()) continue;
    // Counted before the hit tests, so graphics that are not targets or are missed also take a
    // number.
    const int depth = w.depth++;
    if (!g->raycastTarget) continue;
    glm::vec2 local;
    const UiRect rect = g->rect();
    if (!ScreenPointToLocal(go.transform(), w.point, local) || !rect.Contains(local)) continue;
    if (!g->IsRaycastLocationValid(local, rect)) continue;
    w.results->push_back({&go, g, w.canvas, w.canvas->sortingOrder, depth});
  }
  // Children are visited even when the parent was missed, since they may reach outside its
  // rectangle.
  for (Transform* child : go.transform().children()) Visit(child->gameObject(), w);
}

}  // namespace

void UiRaycastAll(const World& world, glm::vec2 screenPoint, std::vector<RaycastResult>& results) {
  results.clear();
  // Canvases come in drawing order, so one running depth orders hits across them.
  Walk w{screenPoint, nullptr, 0, &results};
  for (const Canvas* canvas : Canvas::RootCanvases(world)) {
    w.canvas = canvas;
    Visit(canvas->gameObject(), w);
  }
  // Depths are unique, so the unstable sort still gives one definite order.
  std::sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

bool IsBlockingElement(const GameObject& go) {
  // Looks at this object's enabled components only; parents are not consulted.
  for (const auto& c : go.components()) {
    if (!c->enabled()) continue;
    if (dynamic_cast<const Selectable*>(c.get()) || dynamic_cast<const UIInputBlocker*>(c.get())) return true;
  }
  return false;
}

}  // namespace sky
