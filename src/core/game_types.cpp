/*
 * Passes one registry through the folders' own registration functions in turn, so a new type is
 * added in its folder's function and only a new folder needs a call here.
 */
#include "core/game_types.h"

#include "app/app_types.h"
#include "combat/combat_types.h"
#include "core/core_types.h"
#include "enemies/enemies_types.h"
#include "player/player_types.h"
#include "progression/progression_types.h"
#include "ui/ui_types.h"
#include "world/world_types.h"

namespace sky {

void RegisterGameTypes(TypeRegistry& registry) {
  RegisterCombatTypes(registry);
  RegisterProgressionTypes(registry);
  RegisterPlayerTypes(registry);
  RegisterEnemiesTypes(registry);
  RegisterWorldTypes(registry);
  RegisterCoreTypes(registry);
  RegisterGameUiTypes(registry);
  RegisterAppTypes(registry);
}

}  // namespace sky
