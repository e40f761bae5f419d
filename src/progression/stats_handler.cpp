/*
 * Holds an item's live stats as a copy of its base list and recomputes them in place from self and
 * global upgrades. Readers look values up by type and learn of a recompute through onUpdate.
 */
#include "progression/stats_handler.h"

#include "progression/stats_helpers.h"

namespace sky {

StatsHandler::StatsHandler(const std::vector<StatValue>& baseValues)
    : baseValues_(&baseValues), currentValues_(baseValues) {}

float StatsHandler::GetValue(std::string_view type) const {
  const StatValue* v = StatsHelpers::GetStat(currentValues_, type);
  return v ? v->value : 0.0f;
}

void StatsHandler::UpdateValues(const std::vector<StatUpgrade>& globalUpgrade,
                                const std::vector<StatUpgrade>& selfUpgrade) {
  // Only the first upgrade of a type in each list counts, so several must be merged beforehand, as
  // StatsHelpers::AddUpgradeList does.
  for (StatValue& v : currentValues_)
    UpdateValue(v, StatsHelpers::GetStat(globalUpgrade, v.type), StatsHelpers::GetStat(selfUpgrade, v.type));
  onUpdate.Raise();
}

void StatsHandler::UpdateValue(StatValue& valueToUpdate, const StatUpgrade* globalUpgrade,
                               const StatUpgrade* selfUpgrade) const {
  // Always from the first base value of the type, so duplicated types compute alike.
  const StatValue* base = StatsHelpers::GetStat(*baseValues_, valueToUpdate.type);
  // Starting from the base keeps repeated updates from compounding.
  float value = base ? base->value : valueToUpdate.value;
  if (selfUpgrade) value = selfUpgrade->Apply(value);
  if (globalUpgrade) value = globalUpgrade->Apply(value);
  valueToUpdate.value = value;
}

}  // namespace sky
