#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace sky {

// Stat-driven damage is rounded up, multiplied damage truncated toward zero; both saturate at
// the int32 range (a runaway stat must not wrap around) and a NaN counts as 0.
inline int32_t SaturatingDamage(double v) {
  if (std::isnan(v)) return 0;
  if (v >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (v <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}
inline int32_t RoundUpDamage(float v) { return SaturatingDamage(std::ceil(double(v))); }
inline int32_t TruncateDamage(float v) { return SaturatingDamage(std::trunc(double(v))); }

}  // namespace sky
