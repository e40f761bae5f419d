#pragma once
#include <vector>

#include "engine/math/color.h"
#include "engine/reflect/reflect.h"

namespace sky {

struct GradientKey {
  float time = 0;
  Color color{1};
  static void Reflect(TypeBuilder<GradientKey>& t);
};

// Colour over 0..1: keys sorted by time, blended linearly in RGBA. JSON:
// {"keys": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}]}.
struct Gradient {
  std::vector<GradientKey> keys;

  // White for an empty gradient; the first / last key's colour outside the keys.
  Color Evaluate(float t) const;
  static Gradient Constant(const Color& c) { return Gradient{{{0.0f, c}}}; }
  static Gradient Blend(const Color& from, const Color& to) { return Gradient{{{0.0f, from}, {1.0f, to}}}; }
  static void Reflect(TypeBuilder<Gradient>& t);
};

}  // namespace sky
