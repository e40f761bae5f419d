/*
 * Opens an AudioDevice under SDL drivers chosen by environment variables, then checks how much
 * sound Pump keeps queued and how a failed Open reports itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/audio_mixer.h"
#include "support/scoped_env.h"
#include "support/stderr_capture.h"

namespace sky::test {
namespace {

// SDL's dummy driver stands in for a sound card.
TEST(AudioDeviceTest, PumpKeepsAboutSixtyMillisecondsQueued) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // Copied because a later setenv may invalidate the pointer that getenv gave.
  const std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioDevice device;
  std::string error;
  const bool opened = device.Open(error);
  // Restored before the skip below can leave the test, so later tests see the old value.
  if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  if (!opened) GTEST_SKIP() << error;
  AudioMixer mixer;
  const int target = int(AudioDevice::kQueueSeconds * kAudioSampleRate);
  device.Pump(mixer);
  // A tenth below the target is allowed, as the driver may take frames between the pump and this
  // check.
  EXPECT_GE(device.queuedFrames(), target * 9 / 10);
  EXPECT_LE(device.queuedFrames(), target);
  device.Pump(mixer);
  EXPECT_LE(device.queuedFrames(), target) << "a second pump tops up, it does not add a block";
  device.Close();
  EXPECT_FALSE(device.isOpen());
}

TEST(AudioDeviceTest, AMissingDeviceFailsWithoutTheSoundLibrarysOwnMessages) {
  ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
  ScopedEnv device("AUDIODEV", "skyswarm_no_such_device");
  StderrCapture err;
  AudioDevice audio;
  std::string error;
  EXPECT_FALSE(audio.Open(error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(err.Text(), "") << "the failure is the caller's to report";
}

}  // namespace
}  // namespace sky::test
