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
  StatsProvider* target = newObj.GetComponent<StatsProvider>();
  if (!target) target = newObj.AddComponent<StatsProvider>();
  target->Setup(source->Stats());
}

}  // namespace sky
