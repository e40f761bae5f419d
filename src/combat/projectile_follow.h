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

 private:
  float keptSpeed_ = 0;  // see SpeedForward()
  bool speedKept_ = false;

 public:
  FloatValue speedForward;   // units per second
  FloatValue speedRotation;  // degrees per second
  FloatValue maxDuration;    // seconds
  float aimDist = 0;         // search radius
  float aimAngle = -1;       // half-angle of the search cone; negative: none

  Ref<AimHelper> aimHelper;  // run-time

  void Launch(const ProjectileLaunchData& launchData) override;
  void FixedUpdate() override;
  void Update() override;
  void Awake() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<ProjectileFollow>& t);

 private:
  // speedForward as last read from its stat, kept while that stat announces no change: a step
  // then does not read the stat itself. Only a bound stat's value is kept (a read of an unbound
  // one may bind it, and a shot without a stat reads its own default).
  float SpeedForward();
  Ref<UpgradableStat> speedStat_;  // the stat listened to
  EventToken speedToken_ = 0;
};

}  // namespace sky
