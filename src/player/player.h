#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "combat/damageable.h"
#include "combat/weapons_container_simple.h"
#include "core/core_behaviour.h"
#include "engine/reflect/reflect.h"
#include "player/inputs_listener.h"
#include "player/joystick_controller.h"
#include "player/plane_aim.h"
#include "player/plane_controller.h"
#include "progression/float_value.h"
#include "progression/item_def.h"
#include "progression/items_controller.h"
#include "progression/player_level_handler.h"
#include "progression/stats_provider.h"

namespace sky {

struct PlayerDef;

// The root of the player's plane: turns the finger into a heading for the plane while the run
// has started, lets the plane wander before that, and ties the plane's health and speeds to
// the stats of its items.
class Player : public CoreBehaviour, public IInputsListener {
 public:
  // Authored on the template.
  Ref<JoystickController> joystickController;
  Ref<PlaneController> planeController;
  Ref<WeaponsContainerSimple> weaponsContainer;
  Ref<Damageable> damageable;
  Ref<PlayerLevelHandler> levelHandler;
  Ref<PlaneAim> aim;
  const ItemDef* selfItemDef = nullptr;  // the plane's own item, carrying its stats
  std::vector<const ItemDef*> baseItems;
  Ref<StatsProvider> statsProvider;
  FloatValue hpStat;
  FloatValue forwardSpeedStat;   // units/s
  FloatValue rotationSpeedStat;  // degrees/s

  // Run-time.
  ItemsController itemsController;
  glm::vec3 lastPos{0};
  float lastFreeRoamChangeTime = 0;

  bool Started() const { return started_; }

  // Own item, then the base items, then the plane flies.
  void Setup();
  void Cleanup();
  // The run (re)starts for this plane: speeds from the stats.
  void Go();
  void SetMoving(bool moving);

  void InputDown(const glm::vec3& screenPosition) override;
  void InputMove(const glm::vec3& screenPosition) override;
  void InputUp() override;
  void InputCancel() override;

  void OnHpUdpated();
  void OnSpeedUpdated();
  void OnRotationSpeedUpdated();
  void OnItemAdded(const ItemHandlerPtr& item);
  void OnItemUpgraded(const ItemHandlerPtr& item);
  void CheckHeal(const ItemHandlerPtr& item);

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Reflect(TypeBuilder<Player>& t);

 private:
  void UpdateFreeRoam();
  void Heal(int hp);
  const PlayerDef* Def();

  bool started_ = false;
};

}  // namespace sky
