#pragma once
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Names an animator so that effects elsewhere can fire its triggers: while enabled it is
// listed under its id, and TriggerAll reaches every listed animator of an id.
class FXAnimatorTrigger : public Component {
 public:
  struct TriggerData {
    std::string targetId;
    std::string trigger;  // an animator trigger name
    static void Reflect(TypeBuilder<TriggerData>& t) {
      t.Field("targetId", &TriggerData::targetId).Field("trigger", &TriggerData::trigger);
    }
  };

  std::string id;          // authored
  Ref<Animator> animator;  // authored

  static const std::vector<FXAnimatorTrigger*>& CamAnimList() { return list_; }
  // For each record in order, sets its trigger on every listed animator whose id matches it
  // exactly.
  static void TriggerAll(const std::vector<TriggerData>& triggerDataList);
  void Trigger(const std::string& trigger);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<FXAnimatorTrigger>& t) {
    t.Field("id", &FXAnimatorTrigger::id).Field("animator", &FXAnimatorTrigger::animator);
    t.Method("Trigger", &FXAnimatorTrigger::Trigger);
  }

 private:
  static inline std::vector<FXAnimatorTrigger*> list_;
};

}  // namespace sky
