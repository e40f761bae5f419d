/*
 * Broadcasts animator triggers through a static list of the enabled components. The list holds raw
 * pointers, so OnDisable must take each one out. Components may share an id and then all fire,
 * while an unmatched id does nothing.
 */
#include "toolkit/fx/fx_animator_trigger.h"

#include <algorithm>

namespace sky {

void FXAnimatorTrigger::TriggerAll(const std::vector<TriggerData>& triggerDataList) {
  for (const TriggerData& data : triggerDataList)
    for (FXAnimatorTrigger* target : list_)
      if (target->id == data.targetId) target->Trigger(data.trigger);
}

void FXAnimatorTrigger::Trigger(const std::string& trigger) {
  if (Animator* a = animator.get()) a->SetTrigger(trigger);
}

void FXAnimatorTrigger::OnEnable() { list_.push_back(this); }

void FXAnimatorTrigger::OnDisable() { list_.erase(std::remove(list_.begin(), list_.end(), this), list_.end()); }

}  // namespace sky
