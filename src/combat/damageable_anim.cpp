/*
 * Passes the listener base's hit, death and heal callbacks on as animator triggers, checking the
 * three against the animator at Awake and setting one only if it is valid.
 */
#include "combat/damageable_anim.h"

namespace sky {

void DamageableAnim::Awake() {
  // The base call subscribes to the Damageable; without it none of the callbacks would arrive.
  DamageableListener::Awake();
  if (const Animator* a = anim.get())
    for (AnimatorCachedParameter* p : {&hitTrigger, &dieTrigger, &healTrigger}) p->UpdateValidityForAnimator(*a);
}

void DamageableAnim::Fire(const AnimatorCachedParameter& trigger) {
  Animator* a = anim.get();
  if (a && trigger.Valid()) a->SetTrigger(trigger.Hash());
}

void DamageableAnim::Reflect(TypeBuilder<DamageableAnim>& t) {
  t.template Base<DamageableListener>();
  t.Field("anim", &DamageableAnim::anim)
      .Field("hitTrigger", &DamageableAnim::hitTrigger)
      .Field("dieTrigger", &DamageableAnim::dieTrigger)
      .Field("healTrigger", &DamageableAnim::healTrigger);
}

}  // namespace sky
