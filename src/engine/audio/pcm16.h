#pragma once
#include <cmath>
#include <cstdint>

namespace sky {

// Clips are kept as signed 16-bit samples (half the room of float) and read back as float by
// the voices. The scale is symmetric, so full scale in either direction reads back as exactly
// ±1 and silence as exactly 0; -32768 is never written.
inline constexpr float kPcm16Full = 32767.0f;
inline constexpr float kPcm16Step = 1.0f / kPcm16Full;  // one step, as a float level
static_assert(kPcm16Full * kPcm16Step == 1.0f, "full scale must read back as exactly 1");

// Nearest step; anything at or past full scale stays there rather than wrapping, and a NaN
// (no level at all) is silence.
inline int16_t EncodePcm16(float level) {
  if (!(level > -1.0f)) return level <= -1.0f ? int16_t(-32767) : int16_t(0);
  if (level >= 1.0f) return int16_t(32767);
  return int16_t(std::lrint(level * kPcm16Full));
}

inline float DecodePcm16(int16_t sample) { return float(sample) * kPcm16Step; }

}  // namespace sky
