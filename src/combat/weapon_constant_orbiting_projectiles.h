#pragma once
#include <vector>

#include "combat/projectile_orbiting.h"
#include "combat/weapon.h"

namespace sky {

// A weapon with a ring of projectiles circling it while it is switched on and unlocked, evenly
// spaced (360 / count degrees apart, in whole degrees). The ring is rebuilt whenever the count
// or unlock stat changes. It needs no launcher; without one it fires no shots of its own.
class WeaponConstantOrbitingProjectiles : public Weapon {
 public:
  Ref<ProjectileOrbiting> projectilePrefab;  // authored
  std::vector<Ref<ProjectileBase>> projectiles;  // the live ring, in creation order

  void SetShooting(bool value) override;
  void Rebuild();
  void CreateProjectiles();
  void ReleaseProjectiles();

  void Start() override;

  static void Reflect(TypeBuilder<WeaponConstantOrbitingProjectiles>& t);
};

}  // namespace sky
