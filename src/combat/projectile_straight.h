#pragma once
#include "combat/projectile_base.h"
#include "progression/float_value.h"

namespace sky {

// Flies in a straight line at a stat-driven speed until it is maxDistance (horizontally) from
// where its launcher is now, not from where the shot started; it skims along minY when it would
// sink below it.
class ProjectileStraight : public ProjectileBase {
 public:
  // Read every step (first, next to the base's step fields).
  float minY = -1;
  float maxSqrDist = 0;  // run-time

  FloatValue speedForward;  // units per second, read once per flight
  bool passThrow = false;  // authored, read by nothing: piercing is the hit component's

  void Launch(const ProjectileLaunchData& launchData) override;
  void FixedUpdate() override;

  static void Reflect(TypeBuilder<ProjectileStraight>& t);
};

}  // namespace sky
