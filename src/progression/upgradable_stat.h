#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/events/event.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"
#include "progression/stats_handler.h"

namespace sky {

class StatsProvider;

// Reads one stat type from the handler of the nearest StatsProvider above it (itself
// included), caches it and announces changes. Reads are a cache check; the list look-up runs
// only when the handler recomputes or the provider is set up again.
class UpgradableStat : public Component {
 public:
  std::string type;  // authored

  // The cached value, refreshed first when empty; empty while no handler is found.
  std::optional<float> GetValue();
  // The bound handler; binds to the nearest provider's handler on first success.
  std::shared_ptr<StatsHandler> GetStatsHandler();
  // Binds to `provider`'s current handler unless already bound.
  void GetStats(StatsProvider& provider);
  // The provider got a new handler: drop the bound one and follow the new one.
  void OnProviderSetup(StatsProvider& provider);
  // Re-reads the bound handler; raises onValueUpdated when the value changed.
  void UpdateCachedValue();

  std::optional<float> cachedValue;  // run-time
  Event<> onValueUpdated;

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<UpgradableStat>& t) { t.Field("type", &UpgradableStat::type); }

 private:
  void Unbind();

  std::shared_ptr<StatsHandler> _statsHandler;
  EventToken handlerToken_ = 0;
  // The provider whose onSetup we listen to; subscribing once per provider keeps repeated reads
  // before its first setup from piling up listeners.
  Ref<StatsProvider> listenedProvider_;
  EventToken providerToken_ = 0;
};

}  // namespace sky
