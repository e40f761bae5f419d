/*
 * Moves a shot along a timed arc: launch fixes the end point and start time, and each fixed step
 * places the shot from the elapsed fraction alone, so no error builds up from step to step.
 */
#include "combat/projectile_curve.h"

#include <glm/geometric.hpp>

#include "combat/combat_checks.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"

namespace sky {

void ProjectileCurve::Launch(const ProjectileLaunchData& launchData) {
  const glm::vec3 position = transform().position();
  const float dist = glm::distance(position, launchData.targetPos);
  const float length = glm::length(launchData.dir);
  const glm::vec3 n = length > 1e-5f ? launchData.dir / length : glm::vec3(0);
  ProjectileBase::Launch(launchData);
  // The target's distance is kept but laid along dir: from the origin, a target at (3, 0, 4) with
  // dir (1, 0, 0) ends at (5, 0, 0).
  targetPos = position + dist * n;
  launchTime = Time::time();
}

void ProjectileCurve::FixedUpdate() {
  if (disabled) return;
  const float t = (Time::time() - launchTime) / duration;
  glm::vec3 position = launchPos + Clamp01(t) * (targetPos - launchPos);
  // The path along the ground stops at t = 1, but the curve is given the unclamped t.
  position.y += yDeltaMax * yCurve.Evaluate(t);
  self_->SetPosition(position);
  if (t >= 1) ReachTarget();
}

void ProjectileCurve::Reflect(TypeBuilder<ProjectileCurve>& t) {
  t.template Base<ProjectileBase>();
  t.Field("duration", &ProjectileCurve::duration)
      .Field("yDeltaMax", &ProjectileCurve::yDeltaMax)
      .Field("yCurve", &ProjectileCurve::yCurve);
  t.Validate(+[](const ProjectileCurve& p, LoadContext& ctx) {
    ValidateBase(p, ctx);
    combat_checks::Range(ctx, "duration", p.duration, 1e-3f, 1e4f);
    combat_checks::Range(ctx, "yDeltaMax", p.yDeltaMax, -1e4f, 1e4f);
  });
}

}  // namespace sky
