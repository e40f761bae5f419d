#pragma once
#include "combat/damageable.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "player/plane_controller.h"
#include "toolkit/fx/fx.h"
#include "toolkit/pools/pooled_object_listener.h"

namespace sky {

// Makes a plane that is shot down fall, spin and break up on the ground; a plane killed by the
// ground itself breaks up at once. A pooled plane taken again flies again.
class PlaneCrashDestroy : public Component, public PooledObjectListener {
 public:
  Ref<Damageable> damageable;
  Ref<PlaneController> plane;
  Ref<FX> crashFx;             // played where the plane breaks up
  float fallSpeed = -8;        // units/s added vertically while falling
  float fallRollSpeed = 360;   // degrees/s of spin of the banking sub-object

  // Run-time.
  bool falling = false;
  float currentRoll = 0;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnDestroy() override;
  void OnReset() override;
  void OnRelease() override {}

  void DestroyNow();

  static void Reflect(TypeBuilder<PlaneCrashDestroy>& t);

 private:
  void OnDie(const DamageableDieData& data);
  EventToken dieToken_ = 0;
};

}  // namespace sky
