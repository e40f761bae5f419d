/*
 * Keeps the list of mounted handlers and fans orders out to them. Firing orders go to the weapons,
 * while the custom target and the move direction go to the aims. Handlers whose reference no
 * longer resolves, and those without a weapon or aim, are skipped.
 */
#include "combat/weapons_container_simple.h"

#include "engine/object/world.h"

namespace sky {

WeaponHandlerSimple* WeaponsContainerSimple::AddWeapon(const Weapon* weapon, std::shared_ptr<StatsHandler> statsHandler) {
  const std::string name = "WeaponHandler_" + (weapon ? weapon->gameObject().name() : std::string());
  GameObject* go = world().CreateGameObject(name, &transform());
  go->transform().SetLocalPosition(glm::vec3(0));
  go->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  WeaponHandlerSimple* handler = go->AddComponent<WeaponHandlerSimple>();
  // Setup leaves the weapon switched on whatever SetShooting was last given; a caller that wants
  // it silent has to call SetShooting(false) afterwards.
  handler->Setup(weapon, std::move(statsHandler));
  handlers_.emplace_back(handler);
  return handler;
}

void WeaponsContainerSimple::SetShooting(bool shooting) {
  for (const Ref<WeaponHandlerSimple>& h : handlers_)
    if (WeaponHandlerSimple* handler = h.get())
      if (Weapon* w = handler->GetWeapon()) w->SetShooting(shooting);
}

// Reaches only the handlers mounted by now; one added later has no custom target until the next
// call.
void WeaponsContainerSimple::SetCustomAim(AimTarget* target) {
  for (const Ref<WeaponHandlerSimple>& h : handlers_)
    if (WeaponHandlerSimple* handler = h.get())
      if (WeaponAim* aim = handler->Aim()) aim->SetCustomTarget(target);
}

void WeaponsContainerSimple::UpdateMove(const glm::vec3& move) {
  for (const Ref<WeaponHandlerSimple>& h : handlers_)
    if (WeaponHandlerSimple* handler = h.get())
      if (WeaponAim* aim = handler->Aim()) aim->SetMoveDir(move);
}

void WeaponsContainerSimple::Clear() {
  for (const Ref<WeaponHandlerSimple>& h : handlers_)
    if (WeaponHandlerSimple* handler = h.get()) Destroy(&handler->gameObject());
  handlers_.clear();
}

}  // namespace sky
