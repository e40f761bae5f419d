/*
 * Evaluates a colour ramp by scanning its keys, which need ascending times, and holds the end
 * colours outside their range.
 */
#include "engine/render/gradient.h"

namespace sky {

void GradientKey::Reflect(TypeBuilder<GradientKey>& t) {
  t.Field("time", &GradientKey::time).Field("color", &GradientKey::color);
}

void Gradient::Reflect(TypeBuilder<Gradient>& t) { t.Field("keys", &Gradient::keys); }

Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return kWhite;
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    const GradientKey& a = keys[i - 1];
    const GradientKey& b = keys[i];
    if (t <= b.time) {
      float span = b.time - a.time;
      // Keys at 0.2 and 0.6 with t = 0.3 blend a quarter of the way.
      return span > 0 ? LerpColor(a.color, b.color, (t - a.time) / span) : b.color;
    }
  }
  return keys.back().color;
}

}  // namespace sky
