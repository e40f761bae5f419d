#pragma once
#include "combat/damageable.h"
#include "combat/damager_trigger.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "toolkit/pools/pooled_object_listener.h"

namespace sky {

// Makes a unit die (without a killer: it pays nothing) as soon as its contact damage has hurt
// something, switching the contact damage off. A unit taken from its pool again gets its
// contact damage back.
class DamagerSelfDestroy : public Component, public PooledObjectListener {
 public:
  Ref<DamagerTrigger> damagerTrigger;  // found at creation
  Ref<Damageable> selfDamageable;      // found at creation

  void Awake() override;
  void OnReset() override;
  void OnRelease() override {}

  static void Reflect(TypeBuilder<DamagerSelfDestroy>&) {}

 private:
  void OnDoDamages();
};

}  // namespace sky
