#pragma once
#include "engine/events/event.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Turns the app going to the background into a game pause, and offers an explicit pause and a
// resume with an optional countdown in real time. It only raises events: whoever listens
// decides what pausing means. Pausing needs a game running (StartGame).
class PauseController : public Component {
 public:
  // Authored.
  bool pauseInEditor = false;  // also react to the background while in developer mode
  int resumingCountdown = 0;   // seconds before a resume lands; 0 or less resumes at once
  bool autoResume = false;     // coming back to the foreground resumes by itself

  Event<> onGamePaused;
  Event<> onGameResuming;
  Event<> onGameResumed;

  bool Started() const { return started_; }
  bool Paused() const { return paused_; }
  bool Resuming() const { return resuming_; }
  float resumingTime = 0;  // run-time: real time the countdown started

  void StartGame();
  void StopGame();
  void Pause();
  void Resume();
  void Resumed();
  // Seconds of the countdown still to go; 0 once it is over.
  float ResumingRemainingTime() const;

  void Update() override;
  void OnApplicationPause(bool paused) override;

  static void Reflect(TypeBuilder<PauseController>& t);

 private:
  bool started_ = false;
  bool paused_ = false;
  bool resuming_ = false;
};

}  // namespace sky
