#pragma once
#include "combat/projectile_base.h"
#include "engine/render/particle_system.h"
#include "progression/float_value.h"

namespace sky {

// Circles its launcher (the orbiting weapon) in the horizontal plane at the launcher's height,
// counter-clockwise seen from above for a positive speed, its right axis pointing outward. It
// ends after `duration` when it has one, or when its launcher goes.
class ProjectileOrbiting : public ProjectileBase {
 public:
  // Read every step (first, next to the base's step fields).
  float radius = 1;
  float duration = 0;  // seconds; 0 or less: endless
  float currentAngleRad = 0;  // run-time
  float endTime = 0;          // run-time
  FloatValue angularSpeedUp;  // degrees per second

  Ref<ParticleSystem> ps;

  using ProjectileBase::Launch;
  // Starts on the orbit at `angle` degrees (plus one step), its particles following the launcher.
  virtual void Launch(float angle, const ProjectileLaunchData& launchData);
  void FixedUpdate() override;

  static void Reflect(TypeBuilder<ProjectileOrbiting>& t);

 private:
  void Move(float step);
};

}  // namespace sky
