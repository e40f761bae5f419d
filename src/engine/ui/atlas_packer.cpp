#include "engine/ui/atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace sky {
namespace {

// Shelves in an area `width` wide and at most `maxHeight` high; the height used (padding
// included), or 0 when they do not fit.
int TryPack(const std::vector<glm::ivec2>& sizes, const std::vector<size_t>& order, int padding, int width,
            int maxHeight, std::vector<glm::ivec2>& positions) {
  int x = padding, y = padding, shelf = 0, used = padding;
  for (size_t i : order) {
    const glm::ivec2 s = sizes[i];
    if (x + s.x + padding > width) {
      x = padding;
      y += shelf + padding;
      shelf = 0;
    }
    if (s.x + 2 * padding > width || y + s.y + padding > maxHeight) return 0;
    positions[i] = {x, y};
    x += s.x + padding;
    shelf = std::max(shelf, s.y);
    used = std::max(used, y + s.y + padding);
  }
  return used;
}

}  // namespace

bool PackRects(const std::vector<glm::ivec2>& sizes, int padding, int maxSide, glm::ivec2& atlasSize,
               std::vector<glm::ivec2>& positions) {
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].y > sizes[b].y; });
  // Each power-of-two width, the height the shelves need: the smallest area wins, the squarer
  // of two equal ones.
  std::vector<glm::ivec2> trial(sizes.size());
  bool found = false;
  for (int width = 64;; width *= 2) {
    const int w = std::min(width, maxSide);
    const int h = TryPack(sizes, order, padding, w, maxSide, trial);
    if (h > 0) {
      const int64_t area = int64_t(w) * h, best = int64_t(atlasSize.x) * atlasSize.y;
      if (!found || area < best || (area == best && std::max(w, h) < std::max(atlasSize.x, atlasSize.y))) {
        atlasSize = {w, h};
        positions = trial;
        found = true;
      }
    }
    if (w >= maxSide) break;
  }
  return found;
}

}  // namespace sky
