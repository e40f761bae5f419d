#pragma once
#include <cstddef>
#include <cstdint>

namespace sky {

// One cell of the ground grid; `y` runs along the world z axis.
struct GroundPos {
  int x = 0;
  int y = 0;
  bool operator==(const GroundPos&) const = default;
};

// Both coordinates in one 64-bit key, x in the high half: every cell has a key of its own on
// every target, including those whose size_t has only 32 bits.
constexpr uint64_t GroundCellKey(GroundPos p) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) | static_cast<uint32_t>(p.y);
}

struct GroundPosHash {
  size_t operator()(const GroundPos& p) const {
    // Mix, then fold the high half in, so a 32-bit size_t still depends on both coordinates
    // and neighbouring cells land in different buckets.
    const uint64_t h = GroundCellKey(p) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h ^ (h >> 32));
  }
};

}  // namespace sky
