#pragma once
#include <string_view>
#include <vector>

#include "engine/events/event.h"
#include "progression/stat_upgrade.h"
#include "progression/stat_value.h"

namespace sky {

// The live stat values of one owned item, recomputed from the item's base values whenever the
// set of owned items changes. Handlers are shared (std::shared_ptr) between the item that owns
// them and the providers and stats that read them.
class StatsHandler {
 public:
  // Keeps a reference to `baseValues` (the definition's own list, which must outlive the
  // handler) and starts with plain copies of them; nothing is applied, nothing is raised.
  explicit StatsHandler(const std::vector<StatValue>& baseValues);

  const std::vector<StatValue>& baseValues() const { return *baseValues_; }
  const std::vector<StatValue>& CurrentValues() const { return currentValues_; }

  // The first current value of that type; 0 when there is none.
  float GetValue(std::string_view type) const;
  // Recomputes every current value (self upgrade first, then global), then raises onUpdate once.
  void UpdateValues(const std::vector<StatUpgrade>& globalUpgrade, const std::vector<StatUpgrade>& selfUpgrade);
  // Recomputes one current value from single upgrades (either may be null); raises nothing.
  void UpdateValue(StatValue& valueToUpdate, const StatUpgrade* globalUpgrade, const StatUpgrade* selfUpgrade) const;

  Event<> onUpdate;

 private:
  const std::vector<StatValue>* baseValues_;
  std::vector<StatValue> currentValues_;
};

}  // namespace sky
