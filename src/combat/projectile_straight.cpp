/*
 * Moves a shot by a velocity fixed at launch, adding to its position each fixed step. The step
 * then checks the horizontal range from the launcher and, if the shot is still within it, the
 * lowest height allowed. Losing the launcher ends the flight, since the range has nothing to be
 * measured from.
 */
#include "combat/projectile_straight.h"

#include "combat/combat_checks.h"
#include "engine/math/quaternion_math.h"
#include "engine/time/time.h"

namespace sky {

void ProjectileStraight::Launch(const ProjectileLaunchData& launchData) {
  ProjectileBase::Launch(launchData);
  // Squared once per flight so that a step needs no square root: maxDistance 10 gives 100, and a
  // shot at dx 6, dz 8 is not yet past it.
  maxSqrDist = maxDistance * maxDistance;
  speedVect_ = speedForward.Value() * launchData.dir;
}

void ProjectileStraight::FixedUpdate() {
  if (disabled) return;
  const Transform* launcher = launchData_.launcher.get();
  if (!launcher) {
    Disable();
    return;
  }
  Transform& t = *self_;
  glm::vec3 position = t.position() + speedVect_ * Time::deltaTime();
  t.SetPosition(position);
  if (TrailRenderer* tr = trail.get()) tr->AddPosition(position);
  const glm::vec3 from = launcher->position();
  const float dx = position.x - from.x, dz = position.z - from.z;
  if (dx * dx + dz * dz > maxSqrDist) {
    Disable();
    ReachMaxDist();
    return;
  }
  if (position.y < minY) {
    position.y = minY;
    t.SetPosition(position);
    // With no vertical speed left, the shot stays level from here on.
    speedVect_.y = 0;
    // A shot that was only falling now has zero velocity, which gives no direction to face.
    if (glm::dot(speedVect_, speedVect_) > 0) t.SetRotation(LookRotation(speedVect_));
  }
}

void ProjectileStraight::Reflect(TypeBuilder<ProjectileStraight>& t) {
  t.template Base<ProjectileBase>();
  t.Field("speedForward", &ProjectileStraight::speedForward)
      .Field("minY", &ProjectileStraight::minY)
      .Field("passThrow", &ProjectileStraight::passThrow);
  t.Validate(+[](const ProjectileStraight& p, LoadContext& ctx) {
    ValidateBase(p, ctx);
    combat_checks::DefaultRange(ctx, "speedForward", p.speedForward, 0, 1e4f);
    combat_checks::Range(ctx, "minY", p.minY, -1e6f, 1e6f);
  });
}

}  // namespace sky
