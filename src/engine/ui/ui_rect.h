#pragma once
#include <glm/glm.hpp>

namespace sky {

// An axis-aligned rectangle in some 2D space with y up: its lower-left corner and size.
struct UiRect {
  glm::vec2 min{0};
  glm::vec2 size{0};

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  // Point at normalised coordinates (0,0 lower-left, 1,1 upper-right).
  glm::vec2 At(glm::vec2 normalised) const { return min + size * normalised; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  bool operator==(const UiRect&) const = default;
};

}  // namespace sky
