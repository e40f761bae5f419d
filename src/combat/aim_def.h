#pragma once
#include "combat/aim_type.h"
#include "engine/reflect/reflect.h"

namespace sky {

// A weapon's aiming parameters, embedded in its template and handed to its aim at mounting.
// Angles are degrees, turn speeds degrees per second.
struct AimDef {
  float aimMaxSpeed = 0;  // turn speed limit; negative turns instantly
  AimType type = AimType::AIM_AUTO_NEAR;
  float constantAngleAdd = 0;  // yaw added to the forward, constant and custom modes
  float rndMinDist = 10;       // distance range of the target point without a target object
  float rndMaxDist = 10;
  bool perfectTarget = false;  // fire only once caught up, and at the aim's target point
  float aimAutoRadius = 0;     // search radius of the automatic modes
  float aimAutoMaxAngle = -1;  // half-angle of the AIM_AUTO_NEAR cone; negative: no cone
  bool aimSpread = false;      // wobble the final heading
  float aimSpreadAngle = 0;
  float aimSpreadSpeed = 0;    // radians per second
  bool extrapolate = false;    // lead moving planes
  float extrapolateBulletSpeed = 0;

  static void Reflect(TypeBuilder<AimDef>& t);
};

}  // namespace sky
