/*
 * Turns generator output into doubles and converts the generator's state to and from bytes.
 * SaveState and FromState must agree on field order: state, then inc.
 */
#include "engine/math/seeded_random.h"

namespace sky {
namespace {

void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  // Shifting emits the low byte first whatever the host's byte order.
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint64_t GetU64(const uint8_t* in) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(in[i]) << (8 * i);
  return v;
}

}  // namespace

double SeededRandom::NextDouble() {
  // Separate statements fix which draw supplies the high bits, keeping sequences repeatable.
  const uint64_t high = generator_.Next() >> 6u;  // 26 bits
  const uint64_t low = generator_.Next() >> 5u;   // 27 bits
  return static_cast<double>((high << 27u) | low) * (1.0 / 9007199254740992.0);  // / 2^53
}

std::vector<uint8_t> SeededRandom::SaveState() const {
  std::vector<uint8_t> out;
  out.reserve(kStateSize);
  PutU64(out, generator_.state);
  PutU64(out, generator_.inc);
  return out;
}

SeededRandom SeededRandom::FromState(const std::vector<uint8_t>& state) {
  // Checked before reading, since GetU64 takes eight bytes without a bounds check.
  if (state.size() != kStateSize) return SeededRandom(0);
  Pcg32 generator;
  generator.state = GetU64(state.data());
  generator.inc = GetU64(state.data() + 8) | 1u;  // the stream must stay odd
  return SeededRandom(generator);
}

}  // namespace sky
