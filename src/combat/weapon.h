#pragma once
#include <limits>

#include "combat/aim_def.h"
#include "combat/projectile_launcher.h"
#include "combat/weapon_aim.h"
#include "engine/anim/animator.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "progression/float_value.h"
#include "toolkit/audio/sfx.h"

namespace sky {

// A mounted weapon: while switched on and unlocked it fires on its own, at a stat-driven
// cadence, whenever its aim reports a target. A shot launches a stat-driven number of
// projectiles through its launcher; a weapon without a launcher never fires.
class Weapon : public Component {
 public:
  static constexpr float kNeverShot = std::numeric_limits<float>::lowest();
  // How far ahead of the launcher a shot aims when the weapon does not shoot at the aim's point.
  static constexpr float kForwardTargetDistance = 10;

  // Authored.
  FloatValue autoShootDelay;   // seconds between shots
  FloatValue projectileCount;  // projectiles per shot; a fraction rounds up
  FloatValue unlockState;      // unlocked while above 0
  Ref<ProjectileLauncher> projectileLauncher;
  AimDef aimDef;
  // Authored, read by no behaviour.
  Ref<Animator> animator;
  SFX attackSound;
  Ref<GameObject> weaponBoxFlavourPrefab;
  int maxWeapons = 2;

  // Run-time.
  Ref<WeaponAim> aim;
  bool shooting = false;
  float LastShotTime = kNeverShot;          // game time; the first shot is never delayed
  float LastShotUnscaledTime = kNeverShot;  // real time
  float DamagesRatio = 1;                   // copied into every launch record, applied nowhere

  float ShootDelay() const { return autoShootDelay.Value(); }
  WeaponAim* Aim() const { return aim.get(); }
  bool IsUnlocked() const { return unlockState.Value() > 0; }

  // Gives `newAim` this weapon's aiming parameters and makes it the one driving this weapon.
  void SetAim(WeaponAim* newAim);
  virtual void SetShooting(bool value) { shooting = value; }
  // Once per frame, after the aim: at most one shot, when on, unlocked, aimed and reloaded.
  void UpdateShoot();
  virtual void Shoot();

  static void Reflect(TypeBuilder<Weapon>& t);
  // The checks the orbiting weapon shares.
  static void ValidateStats(const Weapon& w, LoadContext& ctx);
};

}  // namespace sky
