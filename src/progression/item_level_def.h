#pragma once
#include <vector>

#include "engine/reflect/reflect.h"
#include "progression/stat_upgrade.h"

namespace sky {

// The upgrades one level of an item adds, each aimed at the item itself or at every owned item.
struct ItemLevelDef {
  std::vector<StatUpgrade> upgrades;

  static void Reflect(TypeBuilder<ItemLevelDef>& t) { t.Field("upgrades", &ItemLevelDef::upgrades); }
};

}  // namespace sky
