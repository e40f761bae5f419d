#pragma once
#include <vector>

#include "engine/events/event.h"
#include "engine/ui/persistent_call.h"
#include "engine/ui/selectable.h"

namespace sky {

// An on/off control: a tap flips it; `graphic` (a check mark) shows while it is on. The
// authored calls ("onValueChanged" in data) get the new value as 1 or 0 when they carry no
// argument of their own; then the listeners of onValueChanged run.
class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;
  std::vector<PersistentCall> onValueChangedCalls;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);  // raises the change when the value changes
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData& e) override;
  void Awake() override { UpdateGraphic(); }

  static void Reflect(TypeBuilder<Toggle>& t) {
    t.template Base<Selectable>();
    t.Field("isOn", &Toggle::isOn_).Field("graphic", &Toggle::graphic).Field("onValueChanged", &Toggle::onValueChangedCalls);
  }

 private:
  void UpdateGraphic();
  bool isOn_ = true;
};

}  // namespace sky
