#pragma once
#include <cstdint>

#include "combat/projectile_base.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "progression/float_value.h"

namespace sky {

// Turns a projectile's contacts into damage out of a budget set at each launch. A shot that is
// not piercing ends at its first living victim; a piercing one spends the budget on the hit
// points it removes and flies on while some is left. Scenery ends a shot only through a solid
// collision, and never an invincible one.
class ProjectileHitDamages : public Component {
 public:
  Ref<ProjectileBase> projectile;
  FloatValue damageUp;     // damage per flight (the budget, rounded up)
  bool passThrow = false;  // piercing
  bool invincible = false; // the budget never shrinks and scenery never stops it

  int32_t remainingDamages = 0;  // run-time

  void OnLaunch();
  void Hit(Collider& other, bool stop);

  void Awake() override;
  void OnTriggerEnter(Collider& other) override { Hit(other, false); }
  void OnCollisionEnter(const Collision& collision) override;

  static void Reflect(TypeBuilder<ProjectileHitDamages>& t);
};

}  // namespace sky
