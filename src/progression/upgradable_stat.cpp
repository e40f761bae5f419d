/*
 * Keeps a cached copy of one stat in step with a handler that may arrive late or be replaced.
 * Reading the value finds the provider above, subscribes to its onSetup, and binds to its handler
 * once there is one. From then on the handler's onUpdate refreshes the cache, and a new setup
 * moves the binding.
 */
#include "progression/upgradable_stat.h"

#include "progression/stats_provider.h"

namespace sky {

std::optional<float> UpgradableStat::GetValue() {
  if (!cachedValue) UpdateCachedValue();
  return cachedValue;
}

std::shared_ptr<StatsHandler> UpgradableStat::GetStatsHandler() {
  if (_statsHandler) return _statsHandler;
  StatsProvider* provider = GetComponentInParent<StatsProvider>();
  if (!provider) return nullptr;
  if (listenedProvider_.get() != provider) {
    if (StatsProvider* old = listenedProvider_.get()) old->onSetup.Remove(providerToken_);
    listenedProvider_ = Ref<StatsProvider>(provider);
    Ref<StatsProvider> ref = listenedProvider_;
    providerToken_ = provider->onSetup.Add(this, [this, ref] {
      if (StatsProvider* p = ref.get()) OnProviderSetup(*p);
    });
  }
  // A provider without a handler yet is still listened to, so its later setup completes the
  // binding.
  if (provider->Stats()) GetStats(*provider);
  return _statsHandler;
}

void UpgradableStat::GetStats(StatsProvider& provider) {
  if (_statsHandler || !provider.Stats()) return;
  // Must be set before UpdateCachedValue, which calls GetStatsHandler again: the bound handler
  // makes that call return at once instead of recursing.
  _statsHandler = provider.Stats();
  handlerToken_ = _statsHandler->onUpdate.Add(this, [this] { UpdateCachedValue(); });
  UpdateCachedValue();
}

void UpgradableStat::OnProviderSetup(StatsProvider& provider) {
  // Set up again with the handler already bound (a pooled shot fired by the same weapon again):
  // rebinding would change nothing but cost a walk of the handler's listeners.
  if (_statsHandler && _statsHandler == provider.Stats()) return;
  Unbind();
  GetStats(provider);
}

void UpgradableStat::UpdateCachedValue() {
  std::shared_ptr<StatsHandler> handler = GetStatsHandler();
  // Without a handler the last cached value is kept.
  if (!handler) return;
  const float v = handler->GetValue(type);
  // The first value read is announced even when it is 0, because the cache is still empty.
  if (cachedValue && *cachedValue == v) return;
  cachedValue = v;
  onValueUpdated.Raise();
}

void UpgradableStat::Awake() { UpdateCachedValue(); }

void UpgradableStat::OnDestroy() {
  Unbind();
  if (StatsProvider* p = listenedProvider_.get()) p->onSetup.Remove(providerToken_);
  listenedProvider_.Reset();
}

void UpgradableStat::Unbind() {
  if (_statsHandler) _statsHandler->onUpdate.Remove(handlerToken_);
  _statsHandler.reset();
  handlerToken_ = 0;
}

}  // namespace sky
