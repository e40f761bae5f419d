#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Follows the device's rotation lock: when the app comes back to the foreground, and on
// ToggleAutoRotation, automatic rotation is allowed exactly when the device allows it. A
// desktop window has no such setting: the switch only says so in the log.
class ScreenAutorotation : public Component {
 public:
  static bool DeviceAutoRotationIsOn();
  void ToggleAutoRotation();
  void OnApplicationPause(bool paused) override {
    if (!paused) ToggleAutoRotation();
  }
  static void Reflect(TypeBuilder<ScreenAutorotation>& t) {
    t.Method("ToggleAutoRotation", &ScreenAutorotation::ToggleAutoRotation);
  }
};

}  // namespace sky
