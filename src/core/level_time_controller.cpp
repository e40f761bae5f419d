/*
 * Measures the countdown from a start mark on the game clock, not by summing frames; a mark below
 * 0 means idle.
 */
#include "core/level_time_controller.h"

#include <algorithm>

#include "engine/time/time.h"

namespace sky {

float LevelTimeController::TimeRemaining() const {
  if (levelDuration_ <= 0 || timeStart_ < 0) return kNoCountdown;
  return std::max(levelDuration_ - (Time::time() - timeStart_), 0.0f);
}

void LevelTimeController::Reset() {
  timeStart_ = -1;
  finished_ = false;
}

void LevelTimeController::StartLevel(float durationSeconds) {
  finished_ = false;
  levelDuration_ = durationSeconds;
  timeStart_ = Time::time();
}

void LevelTimeController::Update() {
  if (finished_ || timeStart_ < 0 || levelDuration_ <= 0) return;
  if (TimeRemaining() <= 0) {
    // Set before the event, so a listener may call StartLevel and its new countdown stays live.
    finished_ = true;
    onTimeEnd.Raise();
  }
}

}  // namespace sky
