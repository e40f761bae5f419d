#pragma once
#include "combat/damageable_listener.h"
#include "toolkit/fx/fx.h"

namespace sky {

// Plays effects on hits the victim survives, on deaths someone caused (a unit removed without a
// killer leaves quietly) and on heals, at this object, under fxOverrideParent or this object's
// parent.
class DamageableFx final : public DamageableListener {
 public:
  Ref<Transform> fxOverrideParent;
  Ref<FX> hitFx;
  Ref<FX> dieFx;
  Ref<FX> healFx;

  void OnHit(const DamageableHitData& hit) override;
  void OnDie(const DamageableDieData& die) override;
  void OnHeal(const DamageableHealData& heal) override;

  static void Reflect(TypeBuilder<DamageableFx>& t);

 private:
  void Play(const FX* fx);
};

}  // namespace sky
