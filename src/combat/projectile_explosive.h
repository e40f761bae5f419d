#pragma once
#include "combat/explosion.h"
#include "combat/projectile_base.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// A projectile that explodes once per flight: on touching a victim (solidly or by trigger, as
// its flags say) or at the end of its flight (end point, range, time limit). Scenery never sets
// it off. The flag is cleared at each launch, so a shot reused from its pool explodes again.
class ProjectileExplosive : public Component {
 public:
  Ref<ProjectileBase> projectile;
  Ref<Explosion> explosion;
  bool explodeOnHit = true;
  bool explodeOnTrigger = true;
  bool explodeOnReachTarget = true;
  bool explodeOnMaxDist = true;
  bool explodeOnMaxDuration = true;

  bool exploded = false;  // run-time

  void Explode();

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

  static void Reflect(TypeBuilder<ProjectileExplosive>& t);

 private:
  void Touch(Collider& other);
};

}  // namespace sky
