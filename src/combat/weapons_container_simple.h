#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "combat/aim_target.h"
#include "combat/weapon_handler_simple.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// The weapons of one armed plane: mounts them, one handler object each, and passes orders on
// to all of them.
class WeaponsContainerSimple : public Component {
 public:
  const std::vector<Ref<WeaponHandlerSimple>>& AllHandlers() const { return handlers_; }

  // Mounts an instance of `weapon` (may be null: a handler without a weapon) on a new child
  // "WeaponHandler_<template name>"; `statsHandler` may be empty.
  WeaponHandlerSimple* AddWeapon(const Weapon* weapon, std::shared_ptr<StatsHandler> statsHandler);
  void SetShooting(bool shooting);
  void SetCustomAim(AimTarget* target);
  void UpdateMove(const glm::vec3& move);
  // Destroys every handler object (with its weapon) and forgets them.
  void Clear();

  static void Reflect(TypeBuilder<WeaponsContainerSimple>&) {}

 private:
  std::vector<Ref<WeaponHandlerSimple>> handlers_;
};

}  // namespace sky
