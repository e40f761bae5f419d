/*
 * Answers the rotation-lock query with a fixed false and the toggle with a log line; no
 * orientation state is kept or changed.
 */
#include "toolkit/utils/screen_autorotation.h"

#include "engine/log/log.h"

namespace sky {

bool ScreenAutorotation::DeviceAutoRotationIsOn() { return false; }

void ScreenAutorotation::ToggleAutoRotation() {
  Log::Info("Screen auto-rotation: not available on this platform (the window keeps its orientation)");
}

}  // namespace sky
