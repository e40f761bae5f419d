/*
 * Turns a projectile's contacts and end-of-flight events into a single explosion. Awake finds the
 * two partner components and subscribes to the projectile's events, while contacts arrive through
 * the physics callbacks and must belong to a damageable. Both routes end in Explode, whose flag
 * blocks repeats until the next launch.
 */
#include "combat/projectile_explosive.h"

#include "combat/damageable.h"
#include "combat/find_in_parent.h"
#include "engine/object/game_object.h"
#include "engine/physics/collision.h"

namespace sky {

void ProjectileExplosive::Awake() {
  if (!projectile) projectile = Ref<ProjectileBase>(GetComponent<ProjectileBase>());
  if (!explosion) explosion = Ref<Explosion>(GetComponent<Explosion>());
  ProjectileBase* p = projectile.get();
  if (!p) return;
  p->onLaunch.Add(this, [this] { exploded = false; });
  // These three flags are read once, here, so changing them later has no effect; explodeOnHit and
  // explodeOnTrigger are read at each contact.
  if (explodeOnReachTarget) p->onReachTarget.Add(this, [this] { Explode(); });
  if (explodeOnMaxDist) p->onReachMaxDist.Add(this, [this] { Explode(); });
  if (explodeOnMaxDuration) p->onReachMaxDuration.Add(this, [this] { Explode(); });
}

void ProjectileExplosive::OnTriggerEnter(Collider& other) {
  if (explodeOnTrigger) Touch(other);
}

void ProjectileExplosive::OnCollisionEnter(const Collision& collision) {
  if (explodeOnHit && collision.collider) Touch(*collision.collider);
}

void ProjectileExplosive::Touch(Collider& other) {
  if (FindDamageable(other.gameObject())) Explode();
}

void ProjectileExplosive::Explode() {
  if (exploded) return;
  // Set before the blast, so an event raised during it cannot start a second one.
  exploded = true;
  ProjectileBase* p = projectile.get();
  if (Explosion* e = explosion.get())
    e->Explode(DamagerData{Ref<Transform>(&transform()), p ? p->LaunchData().launcher : Ref<Transform>(), p ? p->team : 0});
  // Comes last, after the launcher and team have been read for the damage record.
  if (p) p->Disable();
}

void ProjectileExplosive::Reflect(TypeBuilder<ProjectileExplosive>& t) {
  t.Field("projectile", &ProjectileExplosive::projectile)
      .Field("explosion", &ProjectileExplosive::explosion)
      .Field("explodeOnHit", &ProjectileExplosive::explodeOnHit)
      .Field("explodeOnTrigger", &ProjectileExplosive::explodeOnTrigger)
      .Field("explodeOnReachTarget", &ProjectileExplosive::explodeOnReachTarget)
      .Field("explodeOnMaxDist", &ProjectileExplosive::explodeOnMaxDist)
      .Field("explodeOnMaxDuration", &ProjectileExplosive::explodeOnMaxDuration);
}

}  // namespace sky
