#pragma once
#include <cstddef>
#include <functional>

namespace sky {

// One cell of the ground grid; `y` runs along the world z axis.
struct GroundPos {
  int x = 0;
  int y = 0;
  bool operator==(const GroundPos&) const = default;
};

struct GroundPosHash {
  size_t operator()(const GroundPos& p) const {
    // Mix the two halves so neighbouring cells land in different buckets.
    const size_t h = (static_cast<size_t>(static_cast<unsigned>(p.x)) << 32) ^ static_cast<unsigned>(p.y);
    return std::hash<size_t>{}(h * 0x9E3779B97F4A7C15ull);
  }
};

}  // namespace sky
