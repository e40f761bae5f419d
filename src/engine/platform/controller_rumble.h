#pragma once

struct _SDL_GameController;

namespace sky {

// The desktop's vibrator: the rumble motors of the first connected game controller. SDL's
// controller support starts on first use; a controller plugged in later is picked up by the
// next request, one pulled out is let go. Without a controller every request does nothing.
class ControllerRumble {
 public:
  ControllerRumble() = default;
  ~ControllerRumble() { Close(); }
  ControllerRumble(const ControllerRumble&) = delete;
  ControllerRumble& operator=(const ControllerRumble&) = delete;

  // `amplitude` 1..255, or negative for the controller's full strength (its default).
  void Play(int milliseconds, int amplitude);
  void Stop();
  // A connected controller that can rumble.
  bool Available();
  // Lets the controller go and stops SDL's controller support (started again on next use).
  void Close();

  // Motor strength (0..65535) of an amplitude.
  static unsigned short MotorStrength(int amplitude);

 private:
  _SDL_GameController* Controller();

  _SDL_GameController* controller_ = nullptr;
  bool started_ = false;
  bool subsystem_ = false;
};

}  // namespace sky
