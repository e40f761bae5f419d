#pragma once
#include <cstdint>

#include "engine/reflect/enum_table.h"

namespace sky {

// Haptic feedback in three strengths, the one entry point the game calls. A request that is not
// stronger than one played less than MinDelay seconds (game time) before is dropped, so that a
// burst of hits does not stack into a buzz. Every request writes a log line while LogEnabled.
class VibrationManager {
 public:
  // In strength order: the throttle compares them.
  SKY_NESTED_ENUM(VibrationType, SMALL = 0, MEDIUM = 1, BIG = 2)

  static inline bool Enabled = true;
  static inline float MinDelay = 0.1f;
  // One-shot length (ms) and amplitude (1..255, -1: the device's default) of each strength.
  static inline int64_t AndroidSmallLen = 25;
  static inline int32_t AndroidSmallAmplitude = 64;
  static inline int64_t AndroidMediumLen = 100;
  static inline int32_t AndroidMediumAmplitude = 128;
  static inline int64_t AndroidBigLen = 300;
  static inline int32_t AndroidBigAmplitude = -1;
  static inline bool LogEnabled = true;
  static inline float lastVibrationFrameTime = -1.0f;
  static inline VibrationType lastVibrationType = VibrationType::SMALL;

  static void Vibrate(VibrationType type);
};

using VibrationType = VibrationManager::VibrationType;

}  // namespace sky
