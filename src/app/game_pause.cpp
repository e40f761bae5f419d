/*
 * Holds the game clock and the sound while the pause controller reports a pause, and writes the
 * countdown shown before play goes on. Start connects the controller's events, the run's events
 * and the resume button; Update turns Escape into the same Pause and Resume requests. The handlers
 * then do the holding and releasing, with holding_ marking that a saved time scale still has to be
 * put back.
 */
#include "app/game_pause.h"

#include <cmath>

#include "core/core_controller.h"
#include "engine/audio/audio_listener.h"
#include "engine/platform/input.h"
#include "engine/time/time.h"
#include "toolkit/localization/localization_manager.h"

namespace sky {

void GamePause::Start() {
  PauseController* pause = pauseController.get();
  if (!pause) return;
  pause->onGamePaused.Add(this, [this] { OnPaused(); });
  pause->onGameResuming.Add(this, [this] { OnResuming(); });
  pause->onGameResumed.Add(this, [this] { OnResumed(); });
  if (CoreController* c = core.get()) {
    // Captures a copy of the reference and looks it up at each call, so a controller that is gone
    // by then is skipped.
    auto start = [ref = pauseController] {
      if (PauseController* p = ref.get()) p->StartGame();
    };
    c->onGameStarted.Add(this, start);
    c->onRevive.Add(this, start);
    // Warm-up counts as an end too, so a pause still held when a level is set up again is
    // released.
    for (Event<>* end : {&c->onWarmup, &c->onGameWon, &c->onGameOver}) end->Add(this, [this] { OnRunEnded(); });
  }
  if (Button* button = resumeButton.get())
    button->onClick.Add(this, [this] {
      PauseController* p = pauseController.get();
      // Taps during the countdown are ignored, so they cannot ask for a second resume.
      if (p && p->Paused() && !p->Resuming()) p->Resume();
    });
  if (GameObject* o = overlay.get()) o->SetActive(false);
}

void GamePause::OnDestroy() {
  // The clock and the sound are global: never leave them held.
  if (holding_) OnResumed();
}

void GamePause::Update() {
  PauseController* pause = pauseController.get();
  if (!pause) return;
  if (Input::GetKeyDown(Key::Escape) && pause->Started()) {
    if (!pause->Paused()) pause->Pause();
    else if (!pause->Resuming()) pause->Resume();
  }
  if (pause->Resuming()) SetCountdownText();
}

void GamePause::OnPaused() {
  // Saves the scale only on the first hold. A repeated pause would read the 0 set below and save
  // that, and the resume would then leave the clock stopped.
  if (!holding_) {
    timeScaleBeforePause = Time::timeScale();
    holding_ = true;
  }
  Time::SetTimeScale(0);
  AudioListener::SetPause(true);
  if (GameObject* o = overlay.get()) o->SetActive(true);
  ShowCountdown(false);
}

void GamePause::OnResuming() {
  ShowCountdown(true);
  // The controller notes the countdown's start only after this announcement: show it whole.
  shownSeconds_ = -1;
  if (PauseController* pause = pauseController.get()) WriteCountdown(pause->resumingCountdown);
}

void GamePause::OnResumed() {
  if (holding_) {
    Time::SetTimeScale(timeScaleBeforePause);
    AudioListener::SetPause(false);
    holding_ = false;
  }
  if (GameObject* o = overlay.get()) o->SetActive(false);
}

void GamePause::OnRunEnded() {
  if (holding_) OnResumed();
  if (PauseController* pause = pauseController.get()) pause->StopGame();
}

void GamePause::ShowCountdown(bool counting) {
  if (GameObject* h = hint.get()) h->SetActive(!counting);
  if (TextWrapper* c = countdown.get()) c->gameObject().SetActive(counting);
}

void GamePause::SetCountdownText() {
  TextWrapper* label = countdown.get();
  PauseController* pause = pauseController.get();
  if (!label || !pause) return;
  // Rounded up, so 2.1 seconds left reads 3 and 0 appears only when no time remains.
  WriteCountdown(int(std::ceil(pause->ResumingRemainingTime())));
}

void GamePause::WriteCountdown(int seconds) {
  TextWrapper* label = countdown.get();
  // Update calls this on each frame of the countdown; the text is rebuilt only when the whole
  // second changes.
  if (!label || seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  LocalizationManager* l = LocalizationManager::Instance();
  label->SetText(l ? l->LocalizeFormat(countdownKey, {seconds}) : std::to_string(seconds));
}

void GamePause::Reflect(TypeBuilder<GamePause>& t) {
  t.Field("pauseController", &GamePause::pauseController).Field("core", &GamePause::core);
  t.Field("overlay", &GamePause::overlay).Field("hint", &GamePause::hint).Field("countdown", &GamePause::countdown);
  t.Field("resumeButton", &GamePause::resumeButton).Field("countdownKey", &GamePause::countdownKey);
}

}  // namespace sky
