#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/events/event.h"

namespace sky {

// What the program runs on: a window with a GL context (SdlPlatform), a browser page with a
// WebGL 2 canvas (WebPlatform) or nothing at all (HeadlessPlatform). Besides the window it
// answers the device questions: data folder, wall clock, language, vibration, links.
class Platform {
 public:
  Platform();
  virtual ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // The latest platform made that still lives; a headless one when none was made.
  static Platform& Current();

  // True when there is a window with a current OpenGL 3.3 core context.
  virtual bool hasGraphics() const = 0;
  // Handles the events that arrived since the last call (input goes to Input); false once
  // the user asked to quit.
  virtual bool PumpEvents() = 0;
  // True when the last PumpEvents handled any event (input, or a change to the window): a
  // screen held still is drawn again after one.
  virtual bool eventsArrived() const { return eventsArrived_; }
  // Feeds scripted input due in `frame` (the World's frame count of the frame being stepped).
  virtual void FeedFrameInput(int64_t /*frame*/) {}
  // Blocks up to `milliseconds` until an event arrives (used while minimised).
  virtual void WaitForEvents(int /*milliseconds*/) {}
  // Starts drawing a frame (clears the back buffer) and shows it.
  virtual void BeginDraw() {}
  virtual void Present() {}
  // Sleeps as long as needed to hold the target frame rate.
  virtual void WaitForNextFrame() {}
  virtual glm::ivec2 drawableSize() const = 0;
  virtual void SetFullscreen(bool /*fullscreen*/) {}
  virtual bool isFullscreen() const { return false; }

  void SetTargetFrameRate(int fps);
  int targetFrameRate() const { return targetFrameRate_; }

  // The per-app folder for saves (no trailing slash).
  virtual const std::string& DataDir() = 0;
  // Now, as 100-nanosecond ticks since 0001-01-01 00:00:00 UTC.
  virtual int64_t UtcNowTicks() const = 0;
  // Two-letter language code such as "en".
  virtual std::string DeviceLanguage() const = 0;
  // One vibration of `milliseconds` at `amplitude` (1..255, kDefaultVibrationAmplitude for the
  // device's own strength); a new one replaces the one running.
  static constexpr int kDefaultVibrationAmplitude = -1;
  virtual void Vibrate(int milliseconds, int amplitude) = 0;
  virtual void CancelVibration() {}
  // Whether a vibrator is there to answer (a game controller on desktop).
  virtual bool HasVibrator() { return false; }
  virtual bool OpenUrl(const std::string& url) = 0;

  bool developerMode() const { return developerMode_; }
  void SetDeveloperMode(bool on) { developerMode_ = on; }

  bool focused() const { return focused_; }
  bool minimized() const { return minimized_; }
  bool paused() const { return !focused_ || minimized_; }

  // Raised with true when the app loses focus or is minimised, with false when it is back.
  Event<bool> applicationPause;
  // Raised with the new drawable size in pixels (after Input::SetScreenSize).
  Event<glm::ivec2> drawableResized;
  // Raised from inside the handler of a tap, click or key press, where a browser lets a page
  // start its sound; desktop platforms never raise it.
  Event<> userGesture;
  // A one-line summary of the app's state, set by the app, for tools that watch a running
  // program (the browser build's tests); empty by default.
  std::function<std::string()> describeState;

 protected:
  virtual void OnTargetFrameRateChanged(int /*fps*/) {}
  // Losing focus or being minimised takes every touch away (Input::CancelAll).
  void SetFocused(bool focused);
  void SetMinimized(bool minimized);
  void NotifyResized(glm::ivec2 drawable);
  // For a platform whose events come through callbacks between frames (a browser's): each
  // callback notes its event, and PumpEvents makes what was noted since the last frame what
  // eventsArrived tells.
  void NoteEventArrived() { eventsNoted_ = true; }
  void TakeNotedEvents() {
    eventsArrived_ = eventsNoted_;
    eventsNoted_ = false;
  }

 private:
  void UpdatePause(bool wasPaused);

  int targetFrameRate_ = 60;
  bool developerMode_ = false;
  bool focused_ = true;
  bool minimized_ = false;
  bool eventsNoted_ = false;
  bool eventsArrived_ = false;
};

}  // namespace sky
