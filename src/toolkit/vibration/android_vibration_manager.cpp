/*
 * Reduces one-shot and waveform requests to a single platform vibration. The shorter overloads
 * fill in the default amplitude, and a waveform is folded into one length and one amplitude before
 * it goes through CreateOneShot.
 */
#include "toolkit/vibration/android_vibration_manager.h"

#include <algorithm>
#include <climits>

#include "engine/platform/platform.h"

namespace sky {
namespace {

// Clamping comes before narrowing: a negative length becomes 0 and one above INT_MAX does not
// wrap.
int Milliseconds(int64_t ms) { return int(std::clamp<int64_t>(ms, 0, INT_MAX)); }

}  // namespace

void AndroidVibrationManager::CreateOneShot(int64_t milliseconds) { CreateOneShot(milliseconds, GetDefaultAmplitude()); }

void AndroidVibrationManager::CreateOneShot(int64_t milliseconds, int32_t amplitude) {
  Platform::Current().Vibrate(Milliseconds(milliseconds), amplitude);
}

void AndroidVibrationManager::CreateWaveform(const std::vector<int64_t>& timings, int repeat) {
  CreateWaveform(timings, std::vector<int32_t>(timings.size(), GetDefaultAmplitude()), repeat);
}

void AndroidVibrationManager::CreateWaveform(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                                             int /*repeat*/) {
  int64_t on = 0;
  int32_t strongest = 0;
  // Odd entries are the vibrating ones: timings {0, 100, 50, 200} with amplitudes {0, 80, 0, 120}
  // play 300 ms at 120.
  for (size_t i = 1; i < timings.size(); i += 2) {
    on += std::max<int64_t>(timings[i], 0);
    const int32_t a = i < amplitudes.size() ? amplitudes[i] : GetDefaultAmplitude();
    // One negative amplitude, the device default, outranks every explicit one and holds to the end
    // of the pattern.
    if (a < 0 || strongest < 0) strongest = -1;
    else strongest = std::max(strongest, a);
  }
  if (on > 0 && strongest != 0) CreateOneShot(on, strongest);
}

bool AndroidVibrationManager::HasVibrator() { return Platform::Current().HasVibrator(); }

void AndroidVibrationManager::Cancel() { Platform::Current().CancelVibration(); }

}  // namespace sky
