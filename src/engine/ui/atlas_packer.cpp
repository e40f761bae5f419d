#include "engine/ui/atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace sky {
namespace {

bool TryPack(const std::vector<glm::ivec2>& sizes, const std::vector<size_t>& order, int padding, glm::ivec2 area,
             std::vector<glm::ivec2>& positions) {
  int x = padding, y = padding, shelf = 0;
  for (size_t i : order) {
    const glm::ivec2 s = sizes[i];
    if (x + s.x + padding > area.x) {
      x = padding;
      y += shelf + padding;
      shelf = 0;
    }
    if (s.x + 2 * padding > area.x || y + s.y + padding > area.y) return false;
    positions[i] = {x, y};
    x += s.x + padding;
    shelf = std::max(shelf, s.y);
  }
  return true;
}

}  // namespace

bool PackRects(const std::vector<glm::ivec2>& sizes, int padding, int maxSide, glm::ivec2& atlasSize,
               std::vector<glm::ivec2>& positions) {
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].y > sizes[b].y; });
  positions.assign(sizes.size(), glm::ivec2(0));
  glm::ivec2 area(64, 64);
  while (!TryPack(sizes, order, padding, area, positions)) {
    if (area.x >= maxSide && area.y >= maxSide) return false;
    if (area.x <= area.y) area.x *= 2;
    else area.y *= 2;
  }
  atlasSize = area;
  return true;
}

}  // namespace sky
