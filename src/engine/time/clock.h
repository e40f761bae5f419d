#pragma once
#include <cstdint>

namespace sky {

// The two clocks of one World. The game clock is scaled by timeScale and stops at 0; the real
// clock always advances. Inside a fixed step the game clock reads the fixed time.
struct Clock {
  double time = 0;               // game clock, seconds
  double unscaledTime = 0;       // real clock, seconds
  double fixedTime = 0;          // game time of the last fixed step
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // a stall never counts for more than this
  int64_t frameCount = 0;
  bool inFixedStep = false;
  // The app is in the background or lost focus: the game clock holds still (the real clock
  // does not), so the run does not go on behind another window.
  bool applicationPaused = false;
  double fixedAccumulator = 0;
};

}  // namespace sky
