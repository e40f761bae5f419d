#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/pcg32.h"

namespace sky {

// A seedable generator owned by its caller: equal seeds give equal sequences, so a layout can be
// rebuilt from its seed. Every non-empty range consumes at least one 32-bit draw; empty ones none.
class SeededRandom {
 public:
  static constexpr std::size_t kStateSize = 16;  // state then stream, little-endian 64-bit each

  explicit SeededRandom(int seed) : generator_(Pcg32::FromSeed(static_cast<uint64_t>(static_cast<int64_t>(seed)))) {}

  // Uniform in [0, 2^31 - 1).
  int Next() { return static_cast<int>(generator_.Below(0x7FFFFFFFu)); }
  // Uniform in [0, n); 0 when n <= 0.
  int Next(int n) { return n > 0 ? static_cast<int>(generator_.Below(static_cast<uint32_t>(n))) : 0; }
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Next(int minInclusive, int maxExclusive) {
    return maxExclusive > minInclusive ? generator_.Between(minInclusive, maxExclusive) : minInclusive;
  }
  // Uniform in [0, 1) on a 2^-53 grid (two draws).
  double NextDouble();

  // The full state; FromState continues exactly where this generator is.
  std::vector<uint8_t> SaveState() const;
  // A state of the wrong size gives a fresh generator seeded 0.
  static SeededRandom FromState(const std::vector<uint8_t>& state);

  bool operator==(const SeededRandom& other) const {
    return generator_.state == other.generator_.state && generator_.inc == other.generator_.inc;
  }

 private:
  explicit SeededRandom(const Pcg32& generator) : generator_(generator) {}
  Pcg32 generator_;
};

}  // namespace sky
