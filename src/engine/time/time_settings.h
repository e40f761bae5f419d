#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Scene setting for the fixed step: when it wakes, the world's fixed step becomes
// `fixedDeltaTime` (a step equal to the display's frame time keeps motion made in fixed
// steps free of judder).
class TimeSettings : public Component {
 public:
  float fixedDeltaTime = 0.02f;
  void Awake() override;
  static void Reflect(TypeBuilder<TimeSettings>& t) { t.Field("fixedDeltaTime", &TimeSettings::fixedDeltaTime, Range(0.001, 1)); }
};

}  // namespace sky
