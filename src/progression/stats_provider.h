#pragma once
#include <memory>

#include "engine/events/event.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "progression/stats_handler.h"

namespace sky {

// Publishes one stats handler for its object and everything under it (the plane, a weapon
// holder, a projectile). The UpgradableStat components below follow it.
class StatsProvider final : public Component {
 public:
  const std::shared_ptr<StatsHandler>& Stats() const { return stats_; }
  void SetStats(std::shared_ptr<StatsHandler> stats) { stats_ = std::move(stats); }

  // Replaces Stats, then raises onSetup.
  void Setup(std::shared_ptr<StatsHandler> stats);

  // Gives `newObj` the stats of the provider nearest to `parent` (itself or an ancestor),
  // adding a provider to `newObj` when it has none; nothing when `parent` has no provider.
  // Launchers call it on each projectile so that it reads its weapon's stats; onSetup is not
  // raised again when `newObj` already has that very handler.
  static void CopyFromParent(GameObject& parent, GameObject& newObj);

  Event<> onSetup;

  static void Reflect(TypeBuilder<StatsProvider>&) {}

 private:
  std::shared_ptr<StatsHandler> stats_;
};

}  // namespace sky
