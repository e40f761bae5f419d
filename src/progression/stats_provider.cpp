#include "progression/stats_provider.h"

#include "engine/object/find_in_parent.h"
#include "engine/object/game_object.h"

namespace sky {

void StatsProvider::Setup(std::shared_ptr<StatsHandler> stats) {
  stats_ = std::move(stats);
  onSetup.Raise();
}

void StatsProvider::CopyFromParent(GameObject& parent, GameObject& newObj) {
  // Each launch asks this of its weapon, whose provider sits a few objects up.
  StatsProvider* source = FindInParent<StatsProvider>(parent);
  if (!source) return;
  StatsProvider* target = FindOn<StatsProvider>(newObj);
  if (!target) target = newObj.AddComponent<StatsProvider>();
  // A pooled shot fired again by the same weapon already holds its handler, and its readers
  // are bound to it: setting it up again would only wake each of them to find nothing to do.
  else if (target->Stats() && target->Stats() == source->Stats()) return;
  target->Setup(source->Stats());
}

}  // namespace sky
