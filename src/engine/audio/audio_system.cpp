#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/object/world.h"

namespace sky {
namespace {
std::unordered_map<const World*, AudioSystem*>& Systems() {
  static std::unordered_map<const World*, AudioSystem*> systems;
  return systems;
}
}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world) {
  Systems()[&world] = this;
  world.AddSystem(this);
  for (AudioSource* s : world.FindObjectsOfType<AudioSource>())
    if (s->isActiveAndEnabled()) mixer_.Attach(s);
  for (AudioListener* l : world.FindObjectsOfType<AudioListener>())
    if (l->isActiveAndEnabled()) AddListener(l);
}

AudioSystem::~AudioSystem() {
  for (AudioListener* l : listeners_) l->system_ = nullptr;
  world_.RemoveSystem(this);
  auto& systems = Systems();
  auto it = systems.find(&world_);
  if (it != systems.end() && it->second == this) systems.erase(it);
}

AudioSystem* AudioSystem::For(const World& world) {
  auto& systems = Systems();
  auto it = systems.find(&world);
  return it == systems.end() ? nullptr : it->second;
}

void AudioSystem::AddListener(AudioListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
  listener->system_ = this;
  mixer_.SetListening(true);
}

void AudioSystem::RemoveListener(AudioListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
  if (listener->system_ == this) listener->system_ = nullptr;
  mixer_.SetListening(!listeners_.empty());
}

void AudioSystem::EndFrame(World& world) {
  if (output_) {
    output_->Pump(mixer_);
    return;
  }
  // Real time: the level-up screen stops the game clock, not the sound.
  // A frame time in float is a hair off its intended value; the tolerance keeps 20 ms at 960 frames.
  pendingFrames_ += double(world.clock().unscaledDeltaTime) * kAudioSampleRate;
  const int frames = int(std::floor(pendingFrames_ + 1e-3));
  if (frames <= 0) return;
  pendingFrames_ -= frames;
  if (!capture_) {
    // Nobody hears it: the sources move on (and end) without a sample being mixed.
    mixer_.Advance(frames);
    return;
  }
  mixer_.RenderFrames(frames, block_);
  captured_.insert(captured_.end(), block_.begin(), block_.end());
}

}  // namespace sky
