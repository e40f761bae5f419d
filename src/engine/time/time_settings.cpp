/*
 * Copies the component's fixed step to its world's clock on waking; a non-positive one only logs a
 * warning.
 */
#include "engine/time/time_settings.h"

#include "engine/log/log.h"
#include "engine/object/world.h"

namespace sky {

void TimeSettings::Awake() {
  if (fixedDeltaTime <= 0) {
    Log::Warning("TimeSettings: the fixed step must be positive; keeping " +
                 std::to_string(world().clock().fixedDeltaTime));
    return;
  }
  world().clock().fixedDeltaTime = fixedDeltaTime;
}

}  // namespace sky
