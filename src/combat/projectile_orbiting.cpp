/*
 * Keeps a shot on a circle around its launcher by advancing one stored angle. Launch sets the
 * angle and end time and takes a first step at once; each fixed step then goes through the same
 * Move, which rebuilds the position from the launcher's current one, so the orbit travels with it.
 */
#include "combat/projectile_orbiting.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "combat/combat_checks.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion_math.h"
#include "engine/math/vector_math.h"
#include "engine/time/time.h"

namespace sky {

void ProjectileOrbiting::Launch(float angle, const ProjectileLaunchData& launchData) {
  currentAngleRad = angle * kPi / 180.0f;
  endTime = Time::time() + duration;
  ProjectileBase::Launch(launchData);
  // Placed on the orbit right away instead of waiting for the next fixed step: at 90 degrees per
  // second and a step of 0.02, angle 0 starts at 1.8 degrees.
  Move(Time::fixedDeltaTime());
  if (ParticleSystem* p = ps.get()) {
    p->simulationSpace = ParticleSimulationSpace::Custom;
    p->customSimulationSpace = launchData.launcher;
  }
}

void ProjectileOrbiting::FixedUpdate() {
  if (disabled) return;
  Move(Time::deltaTime());
}

void ProjectileOrbiting::Move(float step) {
  const Transform* launcher = launchData_.launcher.get();
  if (!launcher) {
    Disable();
    return;
  }
  // Wrapping keeps the angle small, so an endless orbit loses no float precision: 350 degrees plus
  // 18 becomes 8. fmod keeps the sign, so a negative speed gives angles down to -360.
  const float theta = std::fmod(currentAngleRad + angularSpeedUp.Value() * kPi / 180.0f * step, 2.0f * kPi);
  currentAngleRad = theta;
  const glm::vec3 c = launcher->position();
  const glm::vec3 outward(radius * std::cos(theta), 0.0f, radius * std::sin(theta));
  // The right axis points outward: forward = right x up.
  self_->SetPositionAndRotation(c + outward, LookRotation(glm::cross(outward, kVecUp)));
  if (duration > 0 && Time::time() > endTime) Disable();
}

void ProjectileOrbiting::Reflect(TypeBuilder<ProjectileOrbiting>& t) {
  t.template Base<ProjectileBase>();
  t.Field("angularSpeedUp", &ProjectileOrbiting::angularSpeedUp)
      .Field("radius", &ProjectileOrbiting::radius)
      .Field("duration", &ProjectileOrbiting::duration)
      .Field("ps", &ProjectileOrbiting::ps);
  t.Validate(+[](const ProjectileOrbiting& p, LoadContext& ctx) {
    ValidateBase(p, ctx);
    combat_checks::DefaultRange(ctx, "angularSpeedUp", p.angularSpeedUp, -1e5f, 1e5f);
    combat_checks::Range(ctx, "radius", p.radius, 0, 1e4f);
    combat_checks::Range(ctx, "duration", p.duration, -1e6f, 1e6f);
  });
}

}  // namespace sky
