#pragma once
#include <glm/vec3.hpp>

#include "combat/projectile_launch_data.h"
#include "engine/events/event.h"
#include "engine/object/component.h"
#include "engine/physics/collider.h"
#include "engine/reflect/reflect.h"
#include "engine/render/trail_renderer.h"
#include "toolkit/fx/fx.h"

namespace sky {

// What every shot shares: the launch record, showing and hiding, the fade-out once its flight
// has ended and the return to its pool, and the flight events other components hook into. How
// a shot moves is up to its kind (straight, curve, homing, loop, orbiting), which moves it in
// physics steps and does nothing while it is disabled.
class ProjectileBase : public Component {
 public:
  // A shot's fields are laid out for its step: whether it flies sits on the line a hook walk
  // reads anyway; what a kind's step reads of the base comes last, where the kind's own step
  // fields follow on; the events and the rarely read parts lie in between.
  float destroyTime = -1;  // when a disabled shot goes back to its pool; -1 while flying
  bool disabled = false;

  // Authored.
  int32_t team = 0;         // the team of every hit it deals
  float maxDistance = 0;    // range of straight shots
  float disableDuration = 0;  // how long an ended flight lingers (its trail fades) before going back
  float defaultTrailTime = 0;  // run-time

 protected:
  // This object's transform, kept at Awake so that a step does not go through the object.
  Transform* self_ = nullptr;

 public:
  Ref<FX> launchFx;         // played at launch, may be empty
  Ref<GameObject> visual;   // shown at launch, hidden at disable
  Ref<Collider> collider;   // enabled at launch, disabled at disable

  Event<> onLaunch;
  Event<> onReachTarget;       // curve and loop shots at their end point
  Event<> onReachMaxDist;      // straight shots at their range
  Event<> onReachMaxDuration;  // homing shots at their time limit

  const ProjectileLaunchData& LaunchData() const { return launchData_; }
  ProjectileLaunchData& LaunchData() { return launchData_; }
  const glm::vec3& SpeedVect() const { return speedVect_; }

  // Starts a flight; each kind extends it.
  virtual void Launch(const ProjectileLaunchData& launchData);
  // Ends the flight: hidden and harmless at once, back to the pool after disableDuration.
  void Disable();
  void ReachTarget();
  void ReachMaxDist();
  void ReachMaxDuration();

  void Awake() override;
  // Each kind moves here, in physics steps.
  void FixedUpdate() override = 0;
  // Returns an ended flight to its pool once its time has come; true when it did.
  bool CheckReturnToPool();
  // A flying shot has nothing to check: it answers without a call.
  void Update() override {
    if (disabled) CheckReturnToPool();
  }

  static void Reflect(TypeBuilder<ProjectileBase>& t);
  // The checks every kind runs on its template: a shot needs a collider and a pool.
  static void ValidateBase(const ProjectileBase& p, LoadContext& ctx);

  // Read by the steps of a flight (last, next to the kinds' own fields).
  Ref<TrailRenderer> trail;  // authored

 protected:
  ProjectileLaunchData launchData_;
  glm::vec3 speedVect_{0};

 public:
  glm::vec3 launchPos{0};  // run-time
};

}  // namespace sky
