#pragma once
#include "combat/damageable.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "toolkit/fx/fx.h"

namespace sky {

// A practice target for trying the weapons before enemies exist: it sparks where it is hit and
// bursts and goes when it dies.
class TargetDummy : public Component {
 public:
  Ref<Damageable> damageable;
  Ref<FX> hitFx;    // played where the hit came from
  Ref<FX> deathFx;

  void Awake() override;

  static void Reflect(TypeBuilder<TargetDummy>& t) {
    t.Field("damageable", &TargetDummy::damageable).Field("hitFx", &TargetDummy::hitFx).Field("deathFx", &TargetDummy::deathFx);
  }
};

}  // namespace sky
