#include "progression/stats_provider.h"

#include "engine/object/game_object.h"
#include "engine/reflect/type_registry.h"

namespace sky {

void StatsProvider::Setup(std::shared_ptr<StatsHandler> stats) {
  stats_ = std::move(stats);
  onSetup.Raise();
}

void StatsProvider::CopyFromParent(GameObject& parent, GameObject& newObj) {
  // Each launch asks this of its weapon, whose provider sits a few objects up.
  static const TypeInfo* registered = nullptr;
  if (!registered) registered = TypeRegistry::Global().Get<StatsProvider>();
  StatsProvider* source = registered ? static_cast<StatsProvider*>(parent.FindInParentOfType(registered))
                                     : parent.GetComponentInParent<StatsProvider>();
  if (!source) return;
  StatsProvider* target = newObj.GetComponent<StatsProvider>();
  if (!target) target = newObj.AddComponent<StatsProvider>();
  target->Setup(source->Stats());
}

}  // namespace sky
