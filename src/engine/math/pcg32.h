#pragma once
#include <cstdint>

namespace sky {

// PCG32 (XSH-RR): 64-bit LCG state, 32-bit permuted output. Small, fast, and every state with an
// odd increment is valid, so a restored state can never wedge the generator.
struct Pcg32 {
  uint64_t state = 0;
  uint64_t inc = 1;  // stream selector, always odd

  // Spreads a small seed over state and stream with splitmix64 so nearby seeds diverge at once.
  static Pcg32 FromSeed(uint64_t seed) {
    Pcg32 g;
    const uint64_t initState = SplitMix64(seed);
    const uint64_t stream = SplitMix64(seed);
    g.inc = (stream << 1u) | 1u;
    g.Next();
    g.state += initState;
    g.Next();
    return g;
  }

  uint32_t Next() {
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    const uint32_t xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
  }

  // Uniform in [0, range) for range > 0, without modulo bias (multiply, reject the short slice).
  uint32_t Below(uint32_t range) {
    uint64_t m = static_cast<uint64_t>(Next()) * range;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < range) {
      const uint32_t threshold = (0u - range) % range;
      while (low < threshold) {
        m = static_cast<uint64_t>(Next()) * range;
        low = static_cast<uint32_t>(m);
      }
    }
    return static_cast<uint32_t>(m >> 32u);
  }

  // a + [0, b - a) for a < b over the whole int range.
  int Between(int a, int b) {
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    return static_cast<int>(static_cast<int64_t>(a) + Below(span));
  }

 private:
  static uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30u)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27u)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31u);
  }
};

// A 32-bit draw to [0, 1] with both ends reachable: the top 24 bits over 2^24 - 1 steps. A true
// division, since multiplying by the rounded reciprocal sends the step below the top to 1 as well.
inline float UnitFloatInclusive(uint32_t bits) { return static_cast<float>(bits >> 8u) / 16777215.0f; }

}  // namespace sky
