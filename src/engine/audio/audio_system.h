#pragma once
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/object/world_system.h"

namespace sky {

class AudioDevice;
class AudioListener;
class World;

// The audio of one World: its mixer, its listeners and where the mix goes. At the end of
// every frame the samples due since the last one are mixed into the device when one is set;
// without one the sources only move on, unless capturing (tests), which mixes into a buffer. Made by the owner of the
// World, after it and destroyed before it; sources and listeners already enabled join at once.
class AudioSystem final : public WorldSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The system made for `world`, or null.
  static AudioSystem* For(const World& world);

  AudioMixer& mixer() { return mixer_; }
  World& world() const { return world_; }

  // Feeds this device instead of the silent buffer (null: back to the buffer). The device
  // must outlive the system or be unset first.
  void SetOutput(AudioDevice* device) { output_ = device; }

  // Mixes every frame without a device, for tests to inspect.
  void SetCapture(bool capture) { capture_ = capture; }
  const std::vector<float>& captured() const { return captured_; }
  void ClearCaptured() { captured_.clear(); }

  void EndFrame(World& world) override;

  // Listener plumbing.
  void AddListener(AudioListener* listener);
  void RemoveListener(AudioListener* listener);

 private:
  World& world_;
  AudioMixer mixer_;
  std::vector<AudioListener*> listeners_;
  AudioDevice* output_ = nullptr;
  double pendingFrames_ = 0.0;
  std::vector<float> block_;
  std::vector<float> captured_;
  bool capture_ = false;
};

}  // namespace sky
