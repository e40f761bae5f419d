#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <utility>

namespace sky {

// Window points (origin top-left) to drawable pixels with y up; the two sizes differ on
// high-DPI displays (and in a browser, CSS pixels to canvas pixels).
glm::vec2 WindowPointToPixelsYUp(glm::vec2 point, glm::ivec2 windowSize, glm::ivec2 drawableSize);

// Small pointer ids for Input from the names a platform gives its pointers (a device and a
// finger on it): the lowest free id, so the mouse or a lone finger is finger 0.
class PointerSlots {
 public:
  using Source = std::pair<int64_t, int64_t>;

  // The id `s` holds, or the lowest free one, now held by `s`.
  int Acquire(Source s);
  // The id `s` held, now free; -1 when it held none.
  int Release(Source s);
  // The id `s` holds; -1 when none.
  int Find(Source s) const;
  // Forgets every pointer (Input::CancelAll has taken them away).
  void Clear() { ids_.clear(); }

 private:
  std::map<Source, int> ids_;
};

}  // namespace sky
