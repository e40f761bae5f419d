/*
 * Makes the progression types known to the reflection registry, each under its own class name.
 * StatsHandler and StatsHelpers are not registered: they declare no Reflect, and a handler is
 * built in code from a list of base values.
 */
#include "progression/progression_types.h"

#include "engine/reflect/type_registry.h"
#include "progression/float_value.h"
#include "progression/item_def.h"
#include "progression/item_level_def.h"
#include "progression/items_def.h"
#include "progression/player_level_handler.h"
#include "progression/player_xp_table.h"
#include "progression/stat_upgrade.h"
#include "progression/stat_value.h"
#include "progression/stats_provider.h"
#include "progression/stats_scale.h"
#include "progression/upgradable_stat.h"

namespace sky {

// A new reflected progression type needs its header included above and a line here.
void RegisterProgressionTypes(TypeRegistry& registry) {
  registry.Register<StatValue>("StatValue");
  registry.Register<StatUpgrade>("StatUpgrade");
  registry.Register<FloatValue>("FloatValue");
  registry.Register<StatsProvider>("StatsProvider");
  registry.Register<UpgradableStat>("UpgradableStat");
  registry.Register<StatsScale>("StatsScale");
  registry.Register<ItemLevelDef>("ItemLevelDef");
  registry.Register<ItemDef>("ItemDef");
  registry.Register<ItemsDef>("ItemsDef");
  registry.Register<PlayerXpTable>("PlayerXpTable");
  registry.Register<PlayerLevelHandler>("PlayerLevelHandler");
}

}  // namespace sky
