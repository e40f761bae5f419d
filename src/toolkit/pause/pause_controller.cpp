/*
 * Tracks whether a game is started, paused or resuming, and raises an event at each pause step.
 * Resume either finishes at once or stamps the time, after which Update calls Resumed when the
 * countdown has run out. The game still counts as paused during the countdown.
 */
#include "toolkit/pause/pause_controller.h"

#include "engine/platform/platform.h"
#include "engine/time/time.h"

namespace sky {

void PauseController::StartGame() {
  started_ = true;
  paused_ = false;
  resuming_ = false;
}

void PauseController::StopGame() {
  started_ = false;
  paused_ = false;
  resuming_ = false;
}

void PauseController::Pause() {
  if (!isActiveAndEnabled() || !started_) return;
  // Pausing again during a countdown cancels it, so Update will not resume the game.
  resuming_ = false;
  onGamePaused.Raise();
  paused_ = true;
}

void PauseController::Resume() {
  if (resumingCountdown <= 0) {
    Resumed();
    return;
  }
  resuming_ = true;
  onGameResuming.Raise();
  // Unscaled time lets the countdown run even if listeners stop the scaled time.
  resumingTime = Time::unscaledTime();
}

void PauseController::Resumed() {
  resuming_ = false;
  onGameResumed.Raise();
  paused_ = false;
}

float PauseController::ResumingRemainingTime() const {
  const float elapsed = Time::unscaledTime() - resumingTime;
  // With a countdown of 3, 1.25 seconds elapsed leave 1.75, and 4 leave 0 rather than -1.
  if (elapsed > float(resumingCountdown)) return 0.0f;
  return float(resumingCountdown) - elapsed;
}

void PauseController::Update() {
  if (resuming_ && Time::unscaledTime() - resumingTime > float(resumingCountdown)) Resumed();
}

void PauseController::OnApplicationPause(bool paused) {
  if (Platform::Current().developerMode() && !pauseInEditor) return;
  if (paused) {
    // Already paused, the game does not raise onGamePaused a second time.
    if (!paused_ && started_ && isActiveAndEnabled()) Pause();
  } else if (paused_ && started_ && autoResume) {
    Resume();
  }
}

void PauseController::Reflect(TypeBuilder<PauseController>& t) {
  t.Field("pauseInEditor", &PauseController::pauseInEditor);
  t.Field("resumingCountdown", &PauseController::resumingCountdown);
  t.Field("autoResume", &PauseController::autoResume);
  t.Method("StartGame", &PauseController::StartGame).Method("StopGame", &PauseController::StopGame);
  t.Method("Pause", &PauseController::Pause).Method("Resume", &PauseController::Resume);
}

}  // namespace sky
