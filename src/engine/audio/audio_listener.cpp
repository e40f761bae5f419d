/*
 * Joins a listener to its World's AudioSystem while enabled, and holds the pause flag and volume
 * shared by every World, which the mixer reads as it runs.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

namespace sky {
namespace {
bool g_paused = false;
float g_volume = 1.0f;
}  // namespace

bool AudioListener::pause() { return g_paused; }
void AudioListener::SetPause(bool paused) { g_paused = paused; }
float AudioListener::volume() { return g_volume; }
void AudioListener::SetVolume(float volume) { g_volume = volume; }

AudioListener::~AudioListener() {
  // Null when no system took the listener or RemoveListener has already run.
  if (system_) system_->RemoveListener(this);
}

void AudioListener::OnEnable() {
  if (AudioSystem* system = AudioSystem::For(world())) system->AddListener(this);
}

void AudioListener::OnDisable() {
  if (system_) system_->RemoveListener(this);
}

}  // namespace sky
