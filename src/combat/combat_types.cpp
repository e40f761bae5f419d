/*
 * Enters the combat types in the registry passed in, each under a string equal to its class name.
 * The function keeps no state and gives nothing back; its whole effect is on that registry. A new
 * combat type needs both its include above and an entry in the list, which is grouped by role,
 * with the bases DamageableListener and ProjectileBase ahead of the types that build on them.
 */
#include "combat/combat_types.h"

#include "combat/aim_auto.h"
#include "combat/aim_def.h"
#include "combat/aim_helper.h"
#include "combat/aim_target.h"
#include "combat/combat_counters.h"
#include "combat/critical_handler.h"
#include "combat/damageable.h"
#include "combat/damageable_anim.h"
#include "combat/damageable_destroy.h"
#include "combat/damageable_fx.h"
#include "combat/damageable_listener.h"
#include "combat/damager_self_destroy.h"
#include "combat/damager_trigger.h"
#include "combat/damages_zone.h"
#include "combat/explosion.h"
#include "combat/projectile_curve.h"
#include "combat/projectile_explosive.h"
#include "combat/projectile_follow.h"
#include "combat/projectile_hit_damages.h"
#include "combat/projectile_launcher.h"
#include "combat/projectile_loop.h"
#include "combat/projectile_orbiting.h"
#include "combat/projectile_straight.h"
#include "combat/target_dummy.h"
#include "combat/target_dummy_ring.h"
#include "combat/weapon.h"
#include "combat/weapon_aim.h"
#include "combat/weapon_constant_orbiting_projectiles.h"
#include "combat/weapon_handler_simple.h"
#include "combat/weapons_container_simple.h"
#include "engine/reflect/type_registry.h"

namespace sky {

// The strings are typed by hand and do not follow the class: renaming a class leaves its
// registered name as it was until the string is changed too.
void RegisterCombatTypes(TypeRegistry& registry) {
  registry.Register<Damageable>("Damageable");
  registry.Register<CriticalHandler>("CriticalHandler");
  // The static counting calls do nothing until an instance of this type is in the scene.
  registry.Register<CombatCounters>("CombatCounters");
  // Reactions to hits and deaths.
  registry.Register<DamageableListener>("DamageableListener");
  // This type and the next two derive from DamageableListener, which holds the reference to the
  // Damageable they answer.
  registry.Register<DamageableAnim>("DamageableAnim");
  registry.Register<DamageableFx>("DamageableFx");
  registry.Register<DamageableDestroy>("DamageableDestroy");
  // Aiming.
  registry.Register<AimDef>("AimDef");
  // A component, unlike AimDef above, which is a plain struct embedded in a weapon's template.
  registry.Register<AimTarget>("AimTarget");
  registry.Register<AimHelper>("AimHelper");
  registry.Register<AimAuto>("AimAuto");
  registry.Register<WeaponAim>("WeaponAim");
  // Projectiles.
  registry.Register<ProjectileBase>("ProjectileBase");
  registry.Register<ProjectileStraight>("ProjectileStraight");
  registry.Register<ProjectileCurve>("ProjectileCurve");
  registry.Register<ProjectileFollow>("ProjectileFollow");
  registry.Register<ProjectileLoop>("ProjectileLoop");
  registry.Register<ProjectileOrbiting>("ProjectileOrbiting");
  registry.Register<ProjectileLauncher>("ProjectileLauncher");
  registry.Register<ProjectileHitDamages>("ProjectileHitDamages");
  // Weapons.
  registry.Register<Weapon>("Weapon");
  registry.Register<WeaponConstantOrbitingProjectiles>("WeaponConstantOrbitingProjectiles");
  registry.Register<WeaponHandlerSimple>("WeaponHandlerSimple");
  registry.Register<WeaponsContainerSimple>("WeaponsContainerSimple");
  // Contact damage, zones and blasts.
  registry.Register<DamagerTrigger>("DamagerTrigger");
  // Declares no authored fields, since it finds its DamagerTrigger and Damageable at creation.
  registry.Register<DamagerSelfDestroy>("DamagerSelfDestroy");
  // Takes team and launcher from a ProjectileBase, authored or on its own object; without one its
  // damage record has team 0 and no launcher.
  registry.Register<DamagesZone>("DamagesZone");
  registry.Register<Explosion>("Explosion");
  registry.Register<ProjectileExplosive>("ProjectileExplosive");
  // Practice targets for the developer run.
  registry.Register<TargetDummy>("TargetDummy");
  registry.Register<TargetDummyRing>("TargetDummyRing");
}

}  // namespace sky
