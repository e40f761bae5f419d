#pragma once
#include "combat/aim_helper.h"
#include "combat/projectile_base.h"
#include "progression/float_value.h"

namespace sky {

// A homing shot: it turns toward its target object (or the launch record's point) at a limited
// rate and flies along its nose until its time limit. Without a live target it looks for one
// with a target list of its own, added on first need and kept for later flights (and idle while
// it has a target). A target that still exists stays its target, even after it died and went
// back to its pool.
class ProjectileFollow : public ProjectileBase {
 public:
  float launchTime = 0;      // run-time; read every step with the three values
  FloatValue speedForward;   // units per second
  FloatValue speedRotation;  // degrees per second
  FloatValue maxDuration;    // seconds
  float aimDist = 0;         // search radius
  float aimAngle = -1;       // half-angle of the search cone; negative: none

  Ref<AimHelper> aimHelper;  // run-time

  void Launch(const ProjectileLaunchData& launchData) override;
  void FixedUpdate() override;
  void Update() override;

  static void Reflect(TypeBuilder<ProjectileFollow>& t);
};

}  // namespace sky
