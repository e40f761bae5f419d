#pragma once
#include <memory>

#include "combat/weapon.h"
#include "combat/weapon_aim.h"
#include "core/core_behaviour.h"
#include "engine/reflect/reflect.h"
#include "progression/stats_handler.h"
#include "progression/stats_provider.h"

namespace sky {

// One mounted weapon, on an object of its own under the weapons container: it owns the weapon
// instance, its aim and the stats provider through which the weapon and its shots read the
// owning item's stats. Each frame the aim turns first, then the weapon decides to fire.
class WeaponHandlerSimple : public CoreBehaviour {
 public:
  Ref<Transform> weaponCont;  // where the weapon goes; this object's transform when empty

  Weapon* GetWeapon() const { return weapon_.get(); }
  WeaponAim* Aim() const { return aim_.get(); }
  StatsProvider* Stats() const { return stats_.get(); }

  // Replaces the mounted weapon with an instance of `weaponPrefab` (nothing for null), reading
  // `statsHandler` (none for enemy weapons, which keep their authored numbers).
  virtual void Setup(const Weapon* weaponPrefab, std::shared_ptr<StatsHandler> statsHandler);

  void Update() override;

  static void Reflect(TypeBuilder<WeaponHandlerSimple>& t);

 private:
  Ref<Weapon> weapon_;
  Ref<WeaponAim> aim_;
  Ref<StatsProvider> stats_;
};

}  // namespace sky
