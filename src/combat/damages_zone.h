#pragma once
#include <vector>

#include "combat/damageable.h"
#include "combat/projectile_base.h"
#include "engine/events/event.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "progression/float_value.h"

namespace sky {

// Area damage riding on a projectile: every victim inside takes a tick of damage (with the
// shooter's critical roll) at contact and then once per delay while it stays, paced per victim
// across leaving and re-entering and across the flights of the pooled projectile. A victim's
// record is forgotten when it dies, so one that comes back from its pool starts afresh, and
// once it is outside and its delay has passed (a fresh record would tick alike).
class DamagesZone : public Component {
 public:
  struct TouchingData {
    Ref<Damageable> damageable;
    bool isTouching = false;
    float lastDamageTime = -1;  // game time of the last tick on this victim
    EventToken dieToken = 0;
  };

  Ref<ProjectileBase> projectile;   // whose launch point and team the damage uses
  FloatValue damagesUp;             // per tick, rounded up
  FloatValue repeatDamagesDelayUp;  // seconds between two ticks on one victim

  std::vector<TouchingData> touchingCache;  // one record per victim met, in order of first contact

  TouchingData& GetTouchingData(Damageable& victim);
  void OnDamageableDestroyed(Damageable* victim);
  void CheckDamages(TouchingData& record);

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override { Enter(other); }
  void OnTriggerExit(Collider& other) override { Leave(other); }
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

  static void Reflect(TypeBuilder<DamagesZone>& t);

 private:
  void Enter(Collider& other);
  void Leave(Collider& other);
  // The tick itself, once it is due: stamped, then dealt with the shooter's critical roll.
  void Tick(TouchingData& record, Damageable& victim, float now);

  // The largest capacity reached so far by a zone's records.
  inline static size_t mostTouching_ = 0;
};

}  // namespace sky
