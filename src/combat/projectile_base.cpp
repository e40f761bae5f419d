/*
 * Runs the life shared by pooled shots: Launch resets the state and shows the shot, Disable hides
 * it and sets a return time, and CheckReturnToPool releases it once that time has come. The
 * disabled flag and destroyTime carry the state between these calls. The three Reach methods just
 * raise their events; they do not end the flight themselves.
 */
#include "combat/projectile_base.h"

#include "combat/combat_checks.h"
#include "combat/combat_counters.h"
#include "engine/math/quaternion_math.h"
#include "engine/math/vector_math.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "toolkit/pools/pooled_object.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {

void ProjectileBase::Awake() {
  self_ = &transform();
  // Kept because Disable overwrites the trail's time and Launch has to restore it on reuse.
  if (TrailRenderer* t = trail.get()) defaultTrailTime = t->time;
}

void ProjectileBase::Launch(const ProjectileLaunchData& launchData) {
  self_ = &transform();  // set at Awake already, unless launched before it
  disabled = false;
  destroyTime = -1;
  launchData_ = launchData;
  // A direction of almost no length gives no usable rotation, so the shot then keeps the one it
  // has. The squared length is compared, which saves a root.
  if (glm::dot(launchData.dir, launchData.dir) > kDirectionEpsilonSq) transform().SetRotation(LookRotation(launchData.dir));
  FX::TryPlayInstance(launchFx.get(), &transform(), transform().parent());
  // Read from the transform, so the shot must already be in place when this runs.
  launchPos = transform().position();
  if (GameObject* v = visual.get()) v->SetActive(true);
  if (Collider* c = collider.get()) c->SetEnabled(true);
  if (TrailRenderer* t = trail.get()) {
    // Drops the previous flight's points, which would otherwise be joined to the new start.
    t->Clear();
    t->time = defaultTrailTime;
  }
  CombatCounters::CountShot();
  onLaunch.Raise();
}

void ProjectileBase::Disable() {
  disabled = true;
  if (GameObject* v = visual.get()) v->SetActive(false);
  if (Collider* c = collider.get()) c->SetEnabled(false);
  if (TrailRenderer* t = trail.get()) t->time = disableDuration;
  // Disabled at time 10 with a duration of 0.5, the shot goes back at the first check from 10.5
  // on. A second call restarts the wait.
  destroyTime = Time::time() + disableDuration;
}

void ProjectileBase::ReachTarget() {
  if (!onReachTarget.Empty()) onReachTarget.Raise();
}
void ProjectileBase::ReachMaxDist() {
  if (!onReachMaxDist.Empty()) onReachMaxDist.Raise();
}
void ProjectileBase::ReachMaxDuration() {
  if (!onReachMaxDuration.Empty()) onReachMaxDuration.Raise();
}

bool ProjectileBase::CheckReturnToPool() {
  // destroyTime is -1 while flying; 0 is a real time (a flight ended at time 0 without linger).
  if (!disabled || destroyTime < 0 || Time::time() < destroyTime) return false;
  // Cleared before the release, so another check cannot release the shot twice; disabled stays
  // true until the next Launch.
  destroyTime = -1;
  PoolsManager::ReleaseObject(&gameObject());
  return true;
}

void ProjectileBase::Reflect(TypeBuilder<ProjectileBase>& t) {
  t.Field("team", &ProjectileBase::team)
      .Field("maxDistance", &ProjectileBase::maxDistance)
      .Field("launchFx", &ProjectileBase::launchFx)
      .Field("visual", &ProjectileBase::visual)
      .Field("collider", &ProjectileBase::collider)
      .Field("trail", &ProjectileBase::trail)
      .Field("disableDuration", &ProjectileBase::disableDuration);
  t.Method("Disable", &ProjectileBase::Disable);
}

void ProjectileBase::ValidateBase(const ProjectileBase& p, LoadContext& ctx) {
  if (!p.collider) {
    LoadContext::Scope s(ctx, "collider");
    ctx.Error("a projectile needs a collider to hit anything");
  }
  if (!p.gameObject().GetComponent<PooledObject>())
    ctx.Error("a projectile template needs a PooledObject on its object: shots come from pools");
  combat_checks::AtLeast(ctx, "maxDistance", p.maxDistance, 0);
  combat_checks::AtLeast(ctx, "disableDuration", p.disableDuration, 0);
}

}  // namespace sky
