#pragma once
#include <string>

#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/button.h"
#include "toolkit/pause/pause_controller.h"
#include "toolkit/ui/text_wrapper.h"

namespace sky {

class CoreController;

// What a pause means in this game: the game clock stops (time scale 0), the sound holds and
// the pause overlay shows until the player taps it; the resume then counts down on the overlay.
// A run can be paused while it is being played: from its start (or revive) to its end. Escape
// pauses a run, or resumes it.
class GamePause : public Component {
 public:
  // Authored.
  Ref<PauseController> pauseController;
  Ref<CoreController> core;
  Ref<GameObject> overlay;        // shown while paused
  Ref<GameObject> hint;           // "tap to resume", hidden while counting down
  Ref<TextWrapper> countdown;     // the countdown, shown while counting down
  Ref<Button> resumeButton;       // the tap that resumes
  std::string countdownKey = "pause_resume_in";  // localised format of the countdown, {0} seconds

  // Run-time.
  float timeScaleBeforePause = 1.0f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<GamePause>& t);

 private:
  void OnPaused();
  void OnResuming();
  void OnResumed();
  void OnRunEnded();
  void ShowCountdown(bool counting);
  void SetCountdownText();
  void WriteCountdown(int seconds);

  bool holding_ = false;  // the clock and the sound are held by this pause
  int shownSeconds_ = -1;
};

}  // namespace sky
