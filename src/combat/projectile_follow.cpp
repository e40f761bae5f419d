#include "combat/projectile_follow.h"

#include "combat/combat_checks.h"
#include "combat/turn_towards.h"
#include "engine/math/quaternion_math.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"

namespace sky {

void ProjectileFollow::Awake() {
  ProjectileBase::Awake();
  if (UpgradableStat* stat = speedForward.statOverride.get()) {
    speedStat_ = Ref<UpgradableStat>(stat);
    speedToken_ = stat->onValueUpdated.Add(this, [this] { speedKept_ = false; });
  }
}

void ProjectileFollow::OnDestroy() {
  if (UpgradableStat* stat = speedStat_.get()) stat->onValueUpdated.Remove(speedToken_);
  speedStat_.Reset();
  speedKept_ = false;
}

float ProjectileFollow::SpeedForward() {
  // Kept only while the value still comes from the stat listened to, and that stat lives.
  const bool sameStat = speedForward.statOverride == speedStat_;
  if (speedKept_ && sameStat && speedStat_.get()) return keptSpeed_;
  const float v = speedForward.Value();
  const UpgradableStat* stat = sameStat ? speedStat_.get() : nullptr;
  if (stat && stat->cachedValue) {
    keptSpeed_ = v;
    speedKept_ = true;
  }
  return v;
}

void ProjectileFollow::Launch(const ProjectileLaunchData& launchData) {
  ProjectileBase::Launch(launchData);
  launchTime = Time::time();
  speedKept_ = false;  // each flight starts from a fresh read
  speedVect_ = SpeedForward() * launchData.dir;
}

void ProjectileFollow::FixedUpdate() {
  if (disabled) return;
  const float step = Time::deltaTime();
  Transform& t = *self_;
  const AimTarget* target = launchData_.targetObj.get();
  const glm::vec3 goal = target ? target->transform().position() : launchData_.targetPos;
  glm::vec3 position = t.position();
  const glm::quat wanted = LookRotation(glm::vec3(goal.x - position.x, 0, goal.z - position.z));
  const glm::quat rotation = TurnTowards(t.rotation(), wanted, speedRotation.Value() * step);
  position += Forward(rotation) * SpeedForward() * step;
  t.SetPositionAndRotation(position, rotation);
  if (Time::time() - launchTime > maxDuration.Value()) {
    ReachMaxDuration();
    Disable();
  }
}

void ProjectileFollow::Update() {
  if (CheckReturnToPool() || disabled) return;
  AimHelper* helper = aimHelper.get();
  // The search runs only while there is something to find: a shot locked on a live target
  // leaves its list empty (one physics query per ring and frame each, hundreds of shots), and
  // the first search after losing it uses the list of the frame after.
  if (helper) helper->SetFindTarget(!launchData_.targetObj);
  if (launchData_.targetObj) return;
  if (!helper) {
    helper = gameObject().AddComponent<AimHelper>();
    helper->maxRadius = aimDist;
    aimHelper = Ref<AimHelper>(helper);
    return;
  }
  Transform& t = transform();
  if (AimTarget* found = helper->GetNearestTarget(t.position(), aimDist, aimAngle, t.forward())) {
    launchData_.targetPos = found->transform().position();
    launchData_.targetObj = Ref<AimTarget>(found);
  }
}

void ProjectileFollow::Reflect(TypeBuilder<ProjectileFollow>& t) {
  t.template Base<ProjectileBase>();
  t.Field("speedForward", &ProjectileFollow::speedForward)
      .Field("speedRotation", &ProjectileFollow::speedRotation)
      .Field("maxDuration", &ProjectileFollow::maxDuration)
      .Field("aimDist", &ProjectileFollow::aimDist)
      .Field("aimAngle", &ProjectileFollow::aimAngle);
  t.Validate(+[](const ProjectileFollow& p, LoadContext& ctx) {
    ValidateBase(p, ctx);
    combat_checks::DefaultRange(ctx, "speedForward", p.speedForward, 0, 1e4f);
    combat_checks::DefaultRange(ctx, "speedRotation", p.speedRotation, 0, 1e5f);
    combat_checks::DefaultRange(ctx, "maxDuration", p.maxDuration, 0, 1e4f);
    // Its own target search makes one physics query per 5 units of radius.
    combat_checks::Range(ctx, "aimDist", p.aimDist, 0, 500);
    combat_checks::Range(ctx, "aimAngle", p.aimAngle, -1e6f, 1e6f);
  });
}

}  // namespace sky
