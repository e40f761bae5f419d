/*
 * Empties a transform in two passes: pooled instances anywhere in the subtree first, then the
 * direct children that remain, last to first.
 */
#include "toolkit/pools/transform_extensions.h"

#include <vector>

#include "engine/object/game_object.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {

void ClearChildren(Transform& transform) {
  PoolsManager::ReleaseAllPooledChildren(&transform);
  const std::vector<Transform*> children = transform.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Transform* child = *it;
    // The list is a copy, so a child reparented meanwhile is skipped.
    if (child->parent() != &transform) continue;
    child->gameObject().SetActive(false);
    PoolsManager::ReleaseObject(&child->gameObject());
  }
}

}  // namespace sky
