/*
 * Finds upgrades and values by type with linear scans, and folds upgrade lists using the same
 * look-up.
 */
#include "progression/stats_helpers.h"

namespace sky {

const StatUpgrade* StatsHelpers::GetStat(const std::vector<StatUpgrade>& list, std::string_view type) {
  for (const StatUpgrade& u : list)
    if (u.type == type) return &u;
  return nullptr;
}

StatUpgrade* StatsHelpers::GetStat(std::vector<StatUpgrade>& list, std::string_view type) {
  for (StatUpgrade& u : list)
    if (u.type == type) return &u;
  return nullptr;
}

const StatValue* StatsHelpers::GetStat(const std::vector<StatValue>& list, std::string_view type) {
  for (const StatValue& v : list)
    if (v.type == type) return &v;
  return nullptr;
}

void StatsHelpers::AddUpgradeList(std::vector<StatUpgrade>& result, StatUpgradeTarget targetType,
                                  const std::vector<StatUpgrade>& toAdd) {
  for (const StatUpgrade& u : toAdd) {
    if (u.target != targetType) continue;
    // Add refuses another target, so entries already in the result should have this target type
    // too. The pointer is used before any push_back, which could move the elements and leave it
    // dangling.
    if (StatUpgrade* existing = GetStat(result, u.type))
      existing->Add(u);
    else
      result.push_back(u.Clone());
  }
}

}  // namespace sky
