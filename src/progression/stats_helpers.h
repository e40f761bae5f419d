#pragma once
#include <string_view>
#include <vector>

#include "progression/stat_upgrade.h"
#include "progression/stat_value.h"

namespace sky {

// Look-ups and folding over lists of upgrades and values.
class StatsHelpers {
 public:
  // The first element of that type, or null.
  static const StatUpgrade* GetStat(const std::vector<StatUpgrade>& list, std::string_view type);
  static StatUpgrade* GetStat(std::vector<StatUpgrade>& list, std::string_view type);
  static const StatValue* GetStat(const std::vector<StatValue>& list, std::string_view type);

  // Folds the upgrades of `toAdd` aimed at `targetType` into `result`: the first upgrade of a
  // type is cloned in, later ones are merged into that clone, so `toAdd` is never modified and
  // `result` ends with at most one upgrade per type.
  static void AddUpgradeList(std::vector<StatUpgrade>& result, StatUpgradeTarget targetType,
                             const std::vector<StatUpgrade>& toAdd);
};

}  // namespace sky
