/*
 * Walks from the object to its root, folding in each enabled group. Alphas are clamped before
 * multiplying, so 0.5 under 2.0 stays 0.5; with no groups the result is opaque and responsive.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/object/game_object.h"

namespace sky {

GroupState GroupStateOf(const GameObject& go) {
  GroupState s;
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled()) continue;
      s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
  }
  return s;
}

}  // namespace sky
