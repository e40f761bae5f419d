#pragma once
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/sprite.h"
#include "progression/item_level_def.h"
#include "progression/stat_value.h"

namespace sky {

// One item the plane can carry during a run: the plane itself, a weapon or a passive bonus.
struct ItemDef {
  std::string itemName;                      // shown as is
  const Sprite* sprite = nullptr;            // icon
  glm::vec4 cooldownGaugeColor{0.0f};        // tint of the HUD cool-down gauge
  bool showInGame = true;                    // listed in the HUD item list
  Ref<GameObject> weaponPrefab;              // weapon template mounted when owned, may be empty
  bool isArmWeapon = false;                  // not read by the game
  bool characterItem = false;                // its stats become the plane's own
  bool globalItem = false;                   // not read by the game
  int unlockLevel = 0;                       // not read by the game
  int baseWeight = 1;                        // weight in the level-up draw
  bool cumulWeight = true;                   // owned/level/just-unlocked bonuses add to the weight
  Ref<GameObject> fxToPlay;                  // effect template played on the plane when picked
  const ItemDef* required_item_to_appear = nullptr;  // offered only while this one is owned
  std::vector<StatValue> selfBaseStats;
  std::vector<ItemLevelDef> levels;          // at least one for an infinite item
  int addHp = 0;                             // healed on the plane at each add or level when > 0
  bool infinite = false;                     // levels past the list repeat the last one

  const std::string& GetLocalizedName() const { return itemName; }
  const std::vector<ItemLevelDef>& GetLevels() const { return levels; }
  void SetLevels(std::vector<ItemLevelDef> newLevels) { levels = std::move(newLevels); }
  int GetUnlockLevel() const { return unlockLevel; }

  static void Reflect(TypeBuilder<ItemDef>& t);
};

// The name an item was authored under (the last part of its asset id), for diagnostics; the
// display name when the item was not loaded from the assets.
std::string ItemAssetName(const ItemDef& item);

}  // namespace sky
