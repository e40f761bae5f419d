/*
 * Counts time down each update and hands the object to PoolsManager once nothing is left.
 */
#include "toolkit/fx/delayed_destroy.h"

#include <cmath>

#include "engine/time/time.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {

void DelayedDestroy::Update() {
  remainingDelay -= unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (remainingDelay <= 0) PoolsManager::ReleaseObject(&gameObject());
}

void DelayedDestroy::Reflect(TypeBuilder<DelayedDestroy>& t) {
  t.Field("delay", &DelayedDestroy::delay).Field("unscaledTime", &DelayedDestroy::unscaledTime);
  // A NaN delay would never test as <= 0, so the object would never be released. Zero and negative
  // delays pass and release on the first Update.
  t.Validate(+[](const DelayedDestroy& d, LoadContext& ctx) {
    if (!std::isfinite(d.delay)) {
      LoadContext::Scope s(ctx, "delay");
      ctx.Error("expected a finite number of seconds");
    }
  });
}

}  // namespace sky
