#include "progression/stats_provider.h"

#include "engine/object/find_in_parent.h"
#include "engine/object/game_object.h"
#include "engine/reflect/type_registry.h"

namespace sky {
namespace {

// The provider on `go` itself, found from its list of types rather than by a cast of each
// component (a launch asks this of every shot).
StatsProvider* ProviderOn(const GameObject& go) {
  static const TypeInfo* registered = nullptr;
  if (!registered) registered = TypeRegistry::Global().Get<StatsProvider>();
  if (!registered) return go.GetComponent<StatsProvider>();
  if (!go.MayHaveType(registered)) return nullptr;
  const auto& types = go.componentTypes();
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i] == registered) return static_cast<StatsProvider*>(go.components()[i].get());
  return nullptr;
}

}  // namespace

void StatsProvider::Setup(std::shared_ptr<StatsHandler> stats) {
  stats_ = std::move(stats);
  onSetup.Raise();
}

void StatsProvider::CopyFromParent(GameObject& parent, GameObject& newObj) {
  // Each launch asks this of its weapon, whose provider sits a few objects up.
  StatsProvider* source = FindInParent<StatsProvider>(parent);
  if (!source) return;
  StatsProvider* target = ProviderOn(newObj);
  if (!target) target = newObj.AddComponent<StatsProvider>();
  // A pooled shot fired again by the same weapon already holds its handler, and its readers
  // are bound to it: setting it up again would only wake each of them to find nothing to do.
  else if (target->Stats() && target->Stats() == source->Stats()) return;
  target->Setup(source->Stats());
}

}  // namespace sky
