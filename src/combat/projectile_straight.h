#pragma once
#include "combat/projectile_base.h"
#include "progression/float_value.h"

namespace sky {

// Flies in a straight line at a stat-driven speed until it is maxDistance (horizontally) from
// where its launcher is now, not from where the shot started; it skims along minY when it would
// sink below it.
class ProjectileStraight : public ProjectileBase {
 public:
  FloatValue speedForward;  // units per second, read once per flight
  float minY = -1;
  bool passThrow = false;  // authored, read by nothing: piercing is the hit component's

  float maxSqrDist = 0;  // run-time

  void Launch(const ProjectileLaunchData& launchData) override;
  void FixedUpdate() override;

  static void Reflect(TypeBuilder<ProjectileStraight>& t);
};

}  // namespace sky
