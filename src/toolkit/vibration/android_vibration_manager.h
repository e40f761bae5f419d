#pragma once
#include <cstdint>
#include <vector>

namespace sky {

// The one-shot and waveform vocabulary of the phone's vibrator service. On this build the
// service is the platform's vibrator (a game controller's rumble on desktop), which always
// takes an amplitude: there is no older amplitude-less interface to fall back to, so the API
// level is unknown (-1) and only reported.
class AndroidVibrationManager {
 public:
  static constexpr int kDefaultAmplitude = -1;

  static void CreateOneShot(int64_t milliseconds);
  static void CreateOneShot(int64_t milliseconds, int32_t amplitude);
  // Timings alternate waiting and vibrating, starting with a wait. The platform plays one
  // vibration at a time, so a pattern is played as one vibration as long as its vibrating
  // segments together, at the strongest amplitude among them; `repeat` is not supported.
  static void CreateWaveform(const std::vector<int64_t>& timings, int repeat);
  static void CreateWaveform(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes, int repeat);
  static bool HasVibrator();
  static bool HasAmplituideControl() { return HasVibrator(); }
  static void Cancel();
  static bool IsSupport() { return true; }
  static int getSDKInt() { return -1; }
  static int GetDefaultAmplitude() { return kDefaultAmplitude; }
};

}  // namespace sky
