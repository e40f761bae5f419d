#pragma once
#include <cstdint>

namespace sky {

// Read-only view of the current World's clocks, plus the global time scale.
// "Current World" is the one being stepped (or the latest created one in tests and tools).
class Time {
 public:
  static float time();              // game clock (fixed time inside FixedUpdate)
  static float deltaTime();         // game frame time (the fixed step inside FixedUpdate)
  static float unscaledTime();      // real clock
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float dt);
  static float timeScale();
  static void SetTimeScale(float scale);
  static int64_t frameCount();
  static double timeAsDouble();
};

}  // namespace sky
