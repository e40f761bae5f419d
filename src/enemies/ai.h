#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "combat/damageable.h"
#include "combat/damager_trigger.h"
#include "combat/weapon.h"
#include "combat/weapons_container_simple.h"
#include "core/ai_stats_modifier.h"
#include "core/core_behaviour.h"
#include "enemies/ai_behaviour.h"
#include "enemies/zone_type.h"
#include "engine/math/animation_curve.h"
#include "engine/reflect/reflect.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "player/plane_controller.h"
#include "toolkit/pools/pooled_object_listener.h"

namespace sky {

class Player;

// An enemy unit. When registered it scales its hit points and contact damage to the level and
// to the player's run level, takes its zone's height and mounts its gun; each physics step it
// flies where its movement law says, eases toward its zone's height, and is removed (without a
// reward) once it has drifted too far from the player.
//
// Units may come from a pool. A unit taken again starts its new life with its authored hit
// points, contact damage and reach, keeps the gun it mounted in its first life, and forgets the
// die listeners of its previous life (see AddLifeDieListener).
class AI : public CoreBehaviour, public PooledObjectListener {
 public:
  // Authored.
  Ref<PlaneController> planeController;
  Ref<Damageable> damageable;
  Ref<iAIBehaviour> behaviour;
  Ref<DamagerTrigger> damager;                  // contact damage to the player
  Ref<WeaponsContainerSimple> weaponsContainer;  // may be empty
  Ref<Weapon> weaponPrefab;                     // the gun mounted at setup; may be empty
  int32_t killXp = 1;
  bool showArrow = false;
  bool scaleArrow = true;
  float spawnY = 0;  // where an AIR unit appears before it glides down
  ZoneType zone = ZoneType::AIR;
  bool destroyIfTooFar = true;
  Ref<MeshRenderer> renderer;           // may be empty
  std::shared_ptr<Material> initMat;    // shown until the unit has reached its height
  std::shared_ptr<Material> defaultMat;  // shown afterwards
  float ySMoothDuration = 1;  // seconds
  AnimationCurve yCurve;      // ease profile, progress 0..1 to fraction 0..1

  // Run-time.
  Ref<Player> target;
  float aiDisableSqrDist = 0;
  float gameY = 0;
  float ySmoothStart = -1;
  float ySmoothStartPos = 0;

  // Called by the registry: scales the unit for the level, places it in its zone, arms it.
  void Setup(Player* newTarget, const AiStatsModifier& progressionStatsModifier,
             const AiStatsModifier& playerlevelStatsModifier);
  // perLevel ^ playerLevel x levels, multiplier by multiplier.
  static AiStatsModifier GetFinalStatsModifier(int playerLevel, const AiStatsModifier& levelsStatsModifier,
                                               const AiStatsModifier& playerLevelsStatsModifier);
  void Go();

  // A listener on this unit's death for its current life only: the registry's and the
  // reward's. Dropped when the unit is taken from its pool again, or by DropLifeListeners.
  void AddLifeDieListener(Object* owner, std::function<void(const DamageableDieData&)> listener);
  void DropLifeListeners();

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void OnReset() override;
  void OnRelease() override {}

  static void Reflect(TypeBuilder<AI>& t);

 private:
  void UpdateHeight();
  void OnOwnDeath();

  std::vector<EventToken> lifeListeners_;
  EventToken ownDeathToken_ = 0;
  Ref<WeaponHandlerSimple> mountedWeapon_;
  // The authored values a new life starts from.
  int32_t authoredHp_ = 0;
  int32_t authoredEnterDamages_ = 0;
  bool authoredDestroyIfTooFar_ = true;
};

}  // namespace sky
