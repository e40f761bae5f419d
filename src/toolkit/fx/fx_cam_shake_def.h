#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "engine/math/animation_curve.h"
#include "engine/reflect/reflect.h"

namespace sky {

// A camera shake: a random amplitude per axis drawn at its start, shaped over its progress
// (0 at the start, 1 at the end) by a global and a per-axis envelope.
struct FXCamShakeDef {
  float shakeDuration = 0.3f;
  AnimationCurve globalShakeCurve;
  AnimationCurve xShakeCurve = AnimationCurve::Constant(0, 1, 1);
  AnimationCurve yShakeCurve = AnimationCurve::Constant(0, 1, 1);
  AnimationCurve zShakeCurve = AnimationCurve::Constant(0, 1, 1);
  glm::vec3 shakeDeltaMin{0};
  glm::vec3 shakeDeltaMax{0};
  bool randomMirrorX = false;
  bool randomMirrorY = false;
  bool randomMirrorZ = false;
  std::string targetTestId;

  // Authoring aid: shakes the cameras of `targetTestId`.
  void Test() const;

  static void Reflect(TypeBuilder<FXCamShakeDef>& t);
};

}  // namespace sky
