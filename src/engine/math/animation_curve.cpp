/*
 * Samples keyed curves and builds them by sorted insertion or from two-key presets. Evaluate and
 * AddKey both binary-search by time, so unsorted keys break either one.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace sky {

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  // Written as !(>) so a NaN time lands here too instead of searching past the last key.
  if (!(time > keys.front().time)) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;

  // First key strictly after `time`; the one before it starts the segment, so dt > 0.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  // The early returns leave time strictly between the first and last keys, so next is neither
  // begin nor end and both neighbours exist.
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  // Must precede the blend: at s = 0 an infinite tangent times a zero weight would give NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Hermite weights; at s = 0.5 they are 0.5, 0.125, 0.5 and -0.125. Tangents are per unit of
  // time, so they are scaled by dt to match s.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * (k0.outTangent * dt) + h01 * k1.value + h11 * (k1.inTangent * dt);
}

int AnimationCurve::AddKey(const Keyframe& key) {
  const auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                                   [](float t, const Keyframe& k) { return t < k.time; });
  const auto index = at - keys.begin();  // taken before insert, which may reallocate
  keys.insert(at, key);
  return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero, so the slope falls back to flat. Otherwise both tangents
  // equal the chord's slope, which reduces the cubic to a straight line.
  const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({{timeStart, value}, {timeEnd, value}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Tangents default to zero, giving 3s^2 - 2s^3: a quarter of the way through, about 0.156 of the
  // change is done.
  return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

}  // namespace sky
