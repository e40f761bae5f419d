/*
 * Filters vibration requests by strength and game time, then sends the chosen strength's length
 * and amplitude to the vibrator. The settings and the last accepted request are static, so all
 * callers share one throttle.
 */
#include "toolkit/vibration/vibration_manager.h"

#include <charconv>
#include <string>

#include "engine/log/log.h"
#include "engine/time/time.h"
#include "toolkit/vibration/android_vibration_manager.h"

namespace sky {
namespace {

std::string VibrationName(VibrationType type) { return std::string(EnumName(type)); }

// Shortest text that reads back as the same float ("0.05" rather than "0.050000").
std::string FloatText(float value) {
  char buffer[32];
  // to_chars writes no terminator, so the string is built from the range up to end.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace

void VibrationManager::Vibrate(VibrationType type) {
  // The lines are composed only when they go somewhere: a crash or a hit asks at every frame.
  const bool log = LogEnabled && Log::Wanted(LogLevel::Info);
  // Returning here leaves the throttle state alone, so a disabled request never holds back a later
  // one.
  if (!Enabled) {
    if (log) Log::Info("Vibration disabled");
    return;
  }
  const float now = Time::time();
  const float elapsed = now - lastVibrationFrameTime;
  // With MinDelay 0.1, a SMALL or MEDIUM 0.05 s after a MEDIUM is dropped, while a BIG passes at
  // once.
  if (elapsed < MinDelay && int(lastVibrationType) >= int(type)) {
    if (log)
      Log::Info("Vibration ignored (lower or equal type " + VibrationName(type) + " / " + VibrationName(lastVibrationType) +
                " and delay not done " + FloatText(elapsed) + ") ");
    return;
  }
  // Only accepted requests are recorded, so dropped ones do not extend the delay; a stronger one
  // restarts it at its own level.
  lastVibrationType = type;
  lastVibrationFrameTime = now;
  switch (type) {
    case VibrationType::SMALL: AndroidVibrationManager::CreateOneShot(AndroidSmallLen, AndroidSmallAmplitude); break;
    case VibrationType::MEDIUM: AndroidVibrationManager::CreateOneShot(AndroidMediumLen, AndroidMediumAmplitude); break;
    case VibrationType::BIG: AndroidVibrationManager::CreateOneShot(AndroidBigLen, AndroidBigAmplitude); break;
    default: AndroidVibrationManager::CreateOneShot(0, -1); break;
  }
  if (log) Log::Info("Vibrate " + VibrationName(type));
}

}  // namespace sky
