#pragma once
#include "combat/damageable_listener.h"
#include "engine/anim/animator.h"
#include "toolkit/utils/animator_cached_parameter.h"

namespace sky {

// Fires an animator trigger on each hit, death and heal; a trigger the animator lacks is skipped.
class DamageableAnim final : public DamageableListener {
 public:
  Ref<Animator> anim;
  AnimatorCachedParameter hitTrigger{"Hit"};
  AnimatorCachedParameter dieTrigger{"Die"};
  AnimatorCachedParameter healTrigger{"Heal"};

  void Awake() override;
  void OnHit(const DamageableHitData&) override { Fire(hitTrigger); }
  void OnDie(const DamageableDieData&) override { Fire(dieTrigger); }
  void OnHeal(const DamageableHealData&) override { Fire(healTrigger); }

  static void Reflect(TypeBuilder<DamageableAnim>& t);

 private:
  void Fire(const AnimatorCachedParameter& trigger);
};

}  // namespace sky
