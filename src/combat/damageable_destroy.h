#pragma once
#include "combat/damageable_listener.h"
#include "toolkit/fx/delayed_destroy.h"
#include "toolkit/pools/pooled_object_listener.h"

namespace sky {

// Removes its object when it dies: back to its pool at once (destroyed when it has none), or,
// with a delayedDestroy, after that component's delay, so a death can play out first.
class DamageableDestroy final : public DamageableListener, public PooledObjectListener {
 public:
  Ref<DelayedDestroy> delayedDestroy;  // may be empty

  void Awake() override;
  void OnDie(const DamageableDieData& die) override;
  void OnReset() override { Arm(); }
  void OnRelease() override {}

  static void Reflect(TypeBuilder<DamageableDestroy>& t);

 private:
  void Arm();
};

}  // namespace sky
