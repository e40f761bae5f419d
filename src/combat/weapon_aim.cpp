/*
 * Works out where a weapon points and whether it may fire. UpdateAim asks WantedRotation for the
 * mode's heading, found flag and target point, limits the turn from lastRotation, then adds the
 * wobble and rotates the object. The verdict, point and target object stay stored for the weapon
 * to read until the next update. The two automatic modes search through an AimAuto, which Awake
 * provides when none is authored.
 */
#include "combat/weapon_aim.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "combat/turn_towards.h"
#include "engine/math/quaternion_math.h"
#include "engine/math/random.h"
#include "engine/math/vector_math.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"

namespace sky {
namespace {

// Distance ahead of the aim of the target point when an automatic aim finds nothing.
constexpr float kNoTargetPointDistance = 10;

// TurnTowards returns its goal itself once within reach, so a finished turn compares as a
// difference of zero.
bool SameHeading(const glm::quat& a, const glm::quat& b) {
  return glm::length(EulerAngles(a) - EulerAngles(b)) < 1e-5f;
}

}  // namespace

void WeaponAim::Awake() {
  Transform* parent = transform().parent();
  // The first speed-limited turn starts from the parent's heading.
  lastRotation = parent ? parent->rotation() : transform().rotation();
  if (autoAim) return;
  AimAuto* aa = GetComponent<AimAuto>();
  if (!aa) aa = gameObject().AddComponent<AimAuto>();
  aa->aimCenter = Ref<Transform>(&transform());
  aa->aimHelper = Ref<AimHelper>(GetComponentInParent<AimHelper>());
  aa->aimForward = Ref<Transform>(parent);
  autoAim = Ref<AimAuto>(aa);
}

// The automatic aim holds its own copies of these two settings; assigning aimDef directly would
// leave it with the old ones.
void WeaponAim::SetAimDef(const AimDef& def) {
  aimDef = def;
  if (AimAuto* aa = autoAim.get()) {
    aa->extrapolate = def.extrapolate;
    aa->ownBulletSpeed = def.extrapolateBulletSpeed;
  }
}

void WeaponAim::SetMoveDir(const glm::vec3& dir) {
  moveDir = dir;
  // The test is on the squared length, so directions shorter than about 1e-5 do not replace the
  // last usable one, which UpdateAim builds its starting heading from.
  if (glm::dot(dir, dir) >= 9.9999994e-11f) lastValidAimDir = dir;
}

glm::vec3 WeaponAim::RotToDir(const glm::quat& rotation) { return rotation * kVecForward; }

glm::quat WeaponAim::Rotate(const glm::quat& rotation, float angle) { return rotation * AngleAxis(angle, kVecUp); }

glm::quat WeaponAim::Offset(const glm::quat& r) const {
  return aimDef.constantAngleAdd == 0 ? r : Rotate(r, aimDef.constantAngleAdd);
}

// The point lies along the wanted heading, not the current one, so it can be off to the side while
// the object is still turning.
glm::vec3 WeaponAim::RandomPoint(const glm::quat& want) const {
  return transform().position() + RotToDir(want) * Random::Range(aimDef.rndMinDist, aimDef.rndMaxDist);
}

// A new heading is drawn on each call, so the goal can change at every UpdateAim and not just once
// per shot.
WeaponAim::ModeResult WeaponAim::RandomHeading() {
  const glm::quat want = AngleAxis(float(Random::Range(0, 360)), kVecUp);
  return {want, true, RandomPoint(want)};
}

WeaponAim::ModeResult WeaponAim::WantedRotation(const glm::quat& previous) {
  AimAuto* aa = autoAim.get();
  switch (aimDef.type) {
    case AimType::AIM_AUTO_NEAR: {
      const AimAuto::AimResult r =
          aa ? aa->ApplyAimNearest(previous, aimDef.aimAutoRadius, aimDef.aimAutoMaxAngle) : AimAuto::AimResult{previous};
      // With nothing found the object turns back toward the last valid move direction and the
      // weapon holds fire.
      if (!r.found) return {previous, false, transform().position() + transform().forward() * kNoTargetPointDistance};
      targetObj = Ref<AimTarget>(r.target);
      return {r.rotation, true, r.target->transform().position()};
    }
    case AimType::AIM_FORWARD_MOVE: {
      const glm::quat want = Offset(LookRotation(moveDir));
      return {want, true, RandomPoint(want)};
    }
    case AimType::AIM_FORWARD_CHAR: {
      const Transform* parent = transform().parent();
      const glm::quat want = Offset(LookRotation(parent ? parent->forward() : kVecForward));
      return {want, true, RandomPoint(want)};
    }
    case AimType::AIM_CONSTANT: {
      const glm::quat want = Offset(LookRotation(kVecForward));
      return {want, true, RandomPoint(want)};
    }
    case AimType::AIM_AUTO_RANDOM_AI: {
      const AimAuto::AimResult r = aa ? aa->ApplyAimRandom(previous, aimDef.aimAutoRadius) : AimAuto::AimResult{previous};
      // Unlike the nearest mode, an empty search still counts as found, so the weapon can fire at
      // a random heading.
      if (!r.found) return RandomHeading();
      targetObj = Ref<AimTarget>(r.target);
      return {r.rotation, true, r.target->transform().position()};
    }
    case AimType::AIM_CUSTOM_TARGET: {
      // Without a target (not set yet, or destroyed) there is nothing to look at: hold fire.
      AimTarget* target = customTarget.get();
      if (!target) return {previous, false, glm::vec3(0)};
      const glm::quat want = Offset(LookRotation(target->transform().position() - transform().position()));
      targetObj = customTarget;
      return {want, true, RandomPoint(want)};
    }
    case AimType::AIM_RANDOM: return RandomHeading();
  }
  return {previous, false, glm::vec3(0)};
}

void WeaponAim::UpdateAim() {
  // Cleared first because several modes never write it; last frame's target would otherwise go out
  // with the next shot.
  targetObj = nullptr;
  const ModeResult mode = WantedRotation(LookRotation(lastValidAimDir));
  glm::quat next = mode.want;
  // A negative aimMaxSpeed means an instant turn. At 90 degrees per second, a frame of 0.02 s
  // allows 1.8 degrees.
  if (aimDef.aimMaxSpeed >= 0) next = TurnTowards(lastRotation, mode.want, aimDef.aimMaxSpeed * Time::deltaTime());
  // With perfectTarget the turn must be finished before firing; otherwise the weapon may fire
  // while still turning.
  hasTarget_ = mode.found && (SameHeading(next, mode.want) || !aimDef.perfectTarget);
  // Stored before the wobble, which would otherwise feed into the next frame's turn.
  lastRotation = next;
  if (aimDef.aimSpread)
    next = Rotate(next, std::cos(Time::time() * aimDef.aimSpreadSpeed) * aimDef.aimSpreadAngle);
  transform().SetRotation(next);
  targetPos = mode.point;
}

void WeaponAim::Reflect(TypeBuilder<WeaponAim>& t) {
  t.Field("autoAim", &WeaponAim::autoAim).Field("aimDef", &WeaponAim::aimDef).Field("customTarget", &WeaponAim::customTarget);
}

}  // namespace sky
