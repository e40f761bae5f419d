// AudioDevice in the browser: one OpenAL source streaming queued buffers of the mix (OpenAL
// runs on Web Audio there). A page may not start sound before the user's first gesture, so the
// device opens paused and Resume, called inside a gesture, starts it.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/audio_mixer.h"

namespace sky {
namespace {

// Web Audio is fed on timers that a busy or throttled page delays: a longer queue than the
// desktop's keeps it from running dry.
constexpr float kBrowserQueueSeconds = 0.12f;
constexpr ALenum kStereoFloat32 = 0x10011;  // AL_FORMAT_STEREO_FLOAT32 (AL_EXT_float32)

using PauseDeviceFn = void (*)(ALCdevice*);

// A page has one audio output.
struct Output {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  ALuint source = 0;
  std::vector<ALuint> freeBuffers;
  std::deque<std::pair<ALuint, int>> queued;  // buffer and its frames, oldest first
  bool resumed = false;
};

Output g_output;

PauseDeviceFn DeviceCall(const char* name) {
  return reinterpret_cast<PauseDeviceFn>(alcGetProcAddress(g_output.device, name));
}

// Returns played buffers to the free list.
void Reclaim() {
  ALint processed = 0;
  alGetSourcei(g_output.source, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0 && !g_output.queued.empty()) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(g_output.source, 1, &buffer);
    g_output.queued.pop_front();
    g_output.freeBuffers.push_back(buffer);
  }
}

}  // namespace

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(std::string& error) {
  if (device_) return true;
  if (g_output.device) {
    error = "the page's audio output is already in use";
    return false;
  }
  g_output.device = alcOpenDevice(nullptr);
  if (!g_output.device) {
    error = "this browser offers no Web Audio";
    return false;
  }
  const ALCint attributes[] = {ALC_FREQUENCY, kAudioSampleRate, 0};
  g_output.context = alcCreateContext(g_output.device, attributes);
  if (!g_output.context || !alcMakeContextCurrent(g_output.context) || !alIsExtensionPresent("AL_EXT_float32")) {
    error = "cannot start Web Audio at " + std::to_string(kAudioSampleRate) + " Hz";
    Close();
    g_output = {};
    return false;
  }
  alGenSources(1, &g_output.source);
  if (PauseDeviceFn pause = DeviceCall("alcDevicePauseSOFT")) pause(g_output.device);
  device_ = 1;
  description_ = "Web Audio";
  return true;
}

void AudioDevice::Resume() {
  if (!device_ || g_output.resumed) return;
  g_output.resumed = true;
  if (PauseDeviceFn resume = DeviceCall("alcDeviceResumeSOFT")) resume(g_output.device);
}

void AudioDevice::Close() {
  if (!g_output.device) return;
  if (g_output.source) {
    alSourceStop(g_output.source);
    alSourcei(g_output.source, AL_BUFFER, 0);
    alDeleteSources(1, &g_output.source);
  }
  for (auto& [buffer, frames] : g_output.queued) g_output.freeBuffers.push_back(buffer);
  if (!g_output.freeBuffers.empty()) alDeleteBuffers(ALsizei(g_output.freeBuffers.size()), g_output.freeBuffers.data());
  alcMakeContextCurrent(nullptr);
  if (g_output.context) alcDestroyContext(g_output.context);
  alcCloseDevice(g_output.device);
  g_output = {};
  device_ = 0;
}

int AudioDevice::queuedFrames() const {
  if (!device_) return 0;
  Reclaim();
  int frames = 0;
  for (auto& [buffer, n] : g_output.queued) frames += n;
  ALint offset = 0;
  alGetSourcei(g_output.source, AL_SAMPLE_OFFSET, &offset);
  return std::max(0, frames - offset);
}

void AudioDevice::Pump(AudioMixer& mixer) {
  if (!device_) return;
  const int target = int(kBrowserQueueSeconds * kAudioSampleRate);
  const int frames = std::min(target - queuedFrames(), int(kMaxBlockSeconds * kAudioSampleRate));
  if (frames <= 0) return;
  mixer.RenderFrames(frames, block_);
  ALuint buffer = 0;
  if (g_output.freeBuffers.empty()) {
    alGenBuffers(1, &buffer);
  } else {
    buffer = g_output.freeBuffers.back();
    g_output.freeBuffers.pop_back();
  }
  alBufferData(buffer, kStereoFloat32, block_.data(), ALsizei(block_.size() * sizeof(float)), kAudioSampleRate);
  alSourceQueueBuffers(g_output.source, 1, &buffer);
  g_output.queued.emplace_back(buffer, frames);
  // A source that ran dry has stopped; it starts again with the new buffer.
  ALint state = 0;
  alGetSourcei(g_output.source, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) alSourcePlay(g_output.source);
}

}  // namespace sky
