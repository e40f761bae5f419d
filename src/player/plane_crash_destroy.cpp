/*
 * Carries a plane from death to its return to the pool. A kill by the ground ends it at once;
 * after any other kill it stops normal flight and falls, rolling, until it reaches height zero or
 * touches the ground. Each ending goes through DestroyNow, and OnReset undoes the falling state so
 * the object can fly again.
 */
#include "player/plane_crash_destroy.h"

#include "engine/math/mathf.h"
#include "engine/math/quaternion_math.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "toolkit/pools/pools_manager.h"
#include "world/ground.h"

namespace sky {

void PlaneCrashDestroy::Awake() {
  if (Damageable* health = damageable.get())
    dieToken_ = health->onDie.Add(this, [this](const DamageableDieData& data) { OnDie(data); });
}

void PlaneCrashDestroy::OnDestroy() {
  // The callback captures this, so it must be removed before the component goes away.
  if (Damageable* health = damageable.get()) health->onDie.Remove(dieToken_);
}

void PlaneCrashDestroy::OnReset() {
  falling = false;
  currentRoll = 0;
  if (PlaneController* flight = plane.get()) flight->SetEnabled(true);
}

void PlaneCrashDestroy::OnDie(const DamageableDieData& data) {
  const Transform* damager = data.killer.damager.get();
  // A kill with no damager counts as an ordinary one and starts the fall.
  if (damager && damager->gameObject().GetComponent<Ground>()) {
    DestroyNow();
    return;
  }
  // Set before the controller check, so a plane without one still falls, only with no forward
  // speed.
  falling = true;
  PlaneController* flight = plane.get();
  if (!flight) return;
  // Flight and fall both write this transform and the roll, so flight is switched off first.
  flight->SetEnabled(false);
  // Starts from the present bank, so the roll goes on without a jump.
  if (Transform* rolling = flight->rollingCont.get()) currentRoll = EulerAngles(rolling->localRotation()).z;
}

void PlaneCrashDestroy::FixedUpdate() {
  if (!falling) return;
  const float dt = Time::deltaTime();
  PlaneController* flight = plane.get();
  const float speed = flight ? flight->forwardSpeed : 0.0f;
  Transform& t = transform();
  // fallSpeed is added to the height, so it has to be negative for the plane to come down.
  const glm::vec3 position = t.position() + t.forward() * speed * dt + glm::vec3(0, fallSpeed * dt, 0);
  t.SetPosition(position);
  currentRoll += fallRollSpeed * dt;
  if (Transform* rolling = flight ? flight->rollingCont.get() : nullptr)
    rolling->SetLocalRotation(AngleAxis(currentRoll, glm::vec3(0, 0, 1)));
  if (position.y <= 0) DestroyNow();
}

void PlaneCrashDestroy::OnTriggerEnter(Collider& other) {
  // Does not look at falling: touching the ground ends a plane in normal flight too.
  if (other.gameObject().GetComponent<Ground>()) DestroyNow();
}

void PlaneCrashDestroy::DestroyNow() {
  falling = false;
  // Played before the release, while the plane's transform still marks the crash spot.
  FX::TryPlayInstance(crashFx.get(), &transform(), transform().parent());
  PoolsManager::ReleaseObject(&gameObject());
}

void PlaneCrashDestroy::Reflect(TypeBuilder<PlaneCrashDestroy>& t) {
  t.Field("damageable", &PlaneCrashDestroy::damageable)
      .Field("plane", &PlaneCrashDestroy::plane)
      .Field("crashFx", &PlaneCrashDestroy::crashFx)
      .Field("fallSpeed", &PlaneCrashDestroy::fallSpeed)
      .Field("fallRollSpeed", &PlaneCrashDestroy::fallRollSpeed);
  t.Method("DestroyNow", &PlaneCrashDestroy::DestroyNow);
}

}  // namespace sky
