/*
 * Mounts one weapon under an object that carries its aim and stats provider, and updates the aim
 * and then the weapon every frame.
 */
#include "combat/weapon_handler_simple.h"

#include "engine/object/world.h"

namespace sky {

void WeaponHandlerSimple::Setup(const Weapon* weaponPrefab, std::shared_ptr<StatsHandler> statsHandler) {
  if (Weapon* old = weapon_.get()) Destroy(&old->gameObject());
  weapon_ = nullptr;
  // The aim stays on this object through a weapon swap, and an existing component is preferred to
  // adding a second one.
  if (!aim_) {
    WeaponAim* a = GetComponent<WeaponAim>();
    aim_ = Ref<WeaponAim>(a ? a : gameObject().AddComponent<WeaponAim>());
  }
  // Added before the weapon is instantiated, so that the provider is already in place when the
  // weapon is created.
  if (statsHandler && !stats_) {
    StatsProvider* provider = gameObject().AddComponent<StatsProvider>();
    stats_ = Ref<StatsProvider>(provider);
    provider->Setup(std::move(statsHandler));
  }
  if (!weaponPrefab) return;
  if (!weaponCont) weaponCont = Ref<Transform>(&transform());
  Weapon* w = world().Instantiate(*weaponPrefab, weaponCont.get());
  if (!w) return;
  w->transform().SetLocalPosition(glm::vec3(0));
  w->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  weapon_ = Ref<Weapon>(w);
  w->SetAim(aim_.get());
  // Switched on last: the orbiting weapon builds its ring inside this call.
  w->SetShooting(true);
}

void WeaponHandlerSimple::Update() {
  Weapon* w = weapon_.get();
  if (!w) return;
  if (WeaponAim* a = aim_.get()) a->UpdateAim();
  w->UpdateShoot();
}

void WeaponHandlerSimple::Reflect(TypeBuilder<WeaponHandlerSimple>& t) {
  t.template Base<CoreBehaviour>();
  t.Field("weaponCont", &WeaponHandlerSimple::weaponCont);
}

}  // namespace sky
