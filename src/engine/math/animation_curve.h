#pragma once
#include <utility>
#include <vector>

namespace sky {

// One key of a curve. Tangents are slopes (value per unit of time); an infinite tangent on either
// side of a segment holds the left key's value over it (a step).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  bool operator==(const Keyframe&) const = default;
};

// A float curve of cubic Hermite segments. `keys` must stay sorted by time; edit them freely.
class AnimationCurve {
 public:
  std::vector<Keyframe> keys;

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

  // 0 for an empty curve; the first / last key's value before / after the keys.
  float Evaluate(float time) const;
  // Inserts a key with flat tangents after any key at the same time; returns its index.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  int length() const { return static_cast<int>(keys.size()); }

  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  bool operator==(const AnimationCurve&) const = default;
};

}  // namespace sky
