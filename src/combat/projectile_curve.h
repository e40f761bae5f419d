#pragma once
#include <glm/vec3.hpp>

#include "combat/projectile_base.h"
#include "engine/math/animation_curve.h"

namespace sky {

// A timed arc to the point at the target's distance along this shot's own launch direction
// (so a fan of them lands in a fan), at the launch height plus yDeltaMax times the curve. At
// the end point it raises onReachTarget every step; it never ends its own flight (an explosive
// component or a hit does).
class ProjectileCurve : public ProjectileBase {
 public:
  // All read every step (first, next to the base's step fields).
  float duration = 1;   // seconds
  float yDeltaMax = 0;  // height of the arc
  float launchTime = 0;    // run-time
  glm::vec3 targetPos{0};  // run-time
  AnimationCurve yCurve;

  void Launch(const ProjectileLaunchData& launchData) override;
  void FixedUpdate() override;

  static void Reflect(TypeBuilder<ProjectileCurve>& t);
};

}  // namespace sky
