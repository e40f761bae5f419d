/*
 * Converts window points to y-up pixels and hands out reusable small ids to pointers.
 */
#include "engine/platform/pointer_mapping.h"

namespace sky {

glm::vec2 WindowPointToPixelsYUp(glm::vec2 point, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  // The minimum of 1 avoids dividing by a zero window size. With a 540x960 window and a 1080x1920
  // drawable, (100, 200) becomes (200, 1520).
  const glm::vec2 scale = glm::vec2(drawableSize) / glm::max(glm::vec2(windowSize), glm::vec2(1));
  return {point.x * scale.x, float(drawableSize.y) - point.y * scale.y};
}

int PointerSlots::Find(Source s) const {
  auto it = ids_.find(s);
  return it == ids_.end() ? -1 : it->second;
}

int PointerSlots::Acquire(Source s) {
  if (int id = Find(s); id >= 0) return id;
  auto inUse = [this](int id) {
    for (auto& [source, used] : ids_)
      if (used == id) return true;
    return false;
  };
  // With ids 0 and 2 held, the search returns 1.
  int id = 0;
  while (inUse(id)) ++id;
  ids_[s] = id;
  return id;
}

int PointerSlots::Release(Source s) {
  auto it = ids_.find(s);
  if (it == ids_.end()) return -1;
  const int id = it->second;
  ids_.erase(it);
  return id;
}

}  // namespace sky
