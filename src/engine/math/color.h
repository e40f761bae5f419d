#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace sky {

// Linear RGBA, each channel nominally in [0, 1].
using Color = glm::vec4;

inline constexpr Color ColorRGBA(float r, float g, float b, float a = 1.0f) { return Color(r, g, b, a); }

// "#RRGGBB" or "#RRGGBBAA" (either case); nothing for any other text.
std::optional<Color> ColorFromHex(std::string_view hex);

// Channel-wise blend, t clamped to [0, 1].
// One 0..1 channel as an 8-bit value (clamped, rounded).
inline uint8_t ColorChannelToByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// Writes a colour as four 8-bit channels (RGBA).
inline void ColorToRgba8(const Color& c, uint8_t* out) {
  out[0] = ColorChannelToByte(c.r);
  out[1] = ColorChannelToByte(c.g);
  out[2] = ColorChannelToByte(c.b);
  out[3] = ColorChannelToByte(c.a);
}

inline Color LerpColor(const Color& a, const Color& b, float t) {
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  return a + (b - a) * t;
}

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color kGray{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace sky
