/*
 * Opens an SDL output in queue mode and keeps it topped up from the mixer. A nonzero device_ marks
 * the output as open: Pump and Close do nothing without it, and the audio subsystem stays
 * initialised for as long as it is set.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/alsa_quiet.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output_choice.h"

namespace sky {

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(std::string& error) {
  if (device_) return true;
#if defined(__linux__) && !defined(__ANDROID__)
  const AudioOutputChoice choice = ChooseAudioOutput(SystemAudioSurroundings());
  if (!choice.tryDrivers) {
    error = choice.reason + ", so no audio driver was tried";
    return false;
  }
  const std::string why = choice.reason;
#else
  const std::string why = "the platform's own output";
#endif
  SilenceAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kAudioSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kAudioChannels;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main thread
  SDL_AudioSpec have{};
  // Allowing no changes (the last 0) makes SDL keep the requested format, which Pump and
  // queuedFrames rely on for their byte counts.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error = std::string("cannot open the audio output: ") + SDL_GetError();
    // Close() returns early while device_ is 0, so the subsystem started above has to be shut down
    // here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens devices paused; nothing would play without this.
  SDL_PauseAudioDevice(device_, 0);
  const char* driver = SDL_GetCurrentAudioDriver();
  description_ = std::string(driver ? driver : "?") + ", tried for " + why;
  return true;
}

void AudioDevice::Close() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Resume() {}

int AudioDevice::queuedFrames() const {
  if (!device_) return 0;
  // SDL counts bytes, and a stereo float frame takes 8: 23040 bytes are 2880 frames.
  return int(SDL_GetQueuedAudioSize(device_) / (sizeof(float) * kAudioChannels));
}

void AudioDevice::Pump(AudioMixer& mixer) {
  if (!device_) return;
  const int target = int(kQueueSeconds * kAudioSampleRate);
  // The target is about 2880 frames, so with 1000 still queued this mixes 1880.
  const int frames = std::min(target - queuedFrames(), int(kMaxBlockSeconds * kAudioSampleRate));
  if (frames <= 0) return;
  mixer.RenderFrames(frames, block_);
  // SDL copies the data into its queue, so block_ can be reused by the next Pump.
  SDL_QueueAudio(device_, block_.data(), Uint32(block_.size() * sizeof(float)));
}

}  // namespace sky
