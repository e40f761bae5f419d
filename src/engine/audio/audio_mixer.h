#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sky {

class AudioSource;

// Groups of sources with volumes in dB, and the mix of every attached source. Groups are
// "Master" and, below it, "SFX" and "Music"; their volumes are exposed as "MasterVolume",
// "SFXVolume" and "MusicVolume" (0 dB full, -80 dB or below silent). Sources reach it through
// the AudioSystem of their World; a source's output group is named by its `outputGroup`
// (empty or unknown: Master).
class AudioMixer {
 public:
  struct Group {
    std::string name;
    int parent = -1;
    std::string volumeParameter;
    float volumeDb = 0.0f;
  };

  static constexpr float kSilentDb = -80.0f;

  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Exposed parameters; false when there is none of that name.
  bool SetFloat(std::string_view parameter, float dB);
  bool GetFloat(std::string_view parameter, float& dB) const;

  const std::vector<Group>& groups() const { return groups_; }
  int FindGroup(std::string_view name) const;
  // Linear gain of a group: its volume times its parents'.
  float GroupGain(int group) const;
  static float DbToGain(float dB);

  // Whether anyone listens: without an enabled AudioListener the mix is silent (sources still play on).
  void SetListening(bool listening) { listening_ = listening; }
  bool listening() const { return listening_; }

  // Mixes the next `frames` frames of every attached source into `out` (interleaved stereo,
  // overwritten) and moves the sources on; a source that reaches the end of a non-looping clip
  // stops. While AudioListener::pause() is set the mix is silent and nothing moves.
  void RenderFrames(int frames, float* out);
  void RenderFrames(int frames, std::vector<float>& out);
  // Moves the sources on by `frames` frames as RenderFrames would, without mixing a sample.
  void Advance(int frames);

  // Whether a clip not yet synthesised is made on the spot when a source reaches it (true,
  // the default: exact for tests and tools). False while a worker thread synthesises them: a
  // source waits at the start of its clip until it is ready, and the mix never stalls.
  void SetRenderClipsOnDemand(bool onDemand) { renderClipsOnDemand_ = onDemand; }

  // Source plumbing (AudioSource attaches while enabled).
  void Attach(AudioSource* source);
  void Detach(AudioSource* source);
  size_t sourceCount() const { return sources_.size(); }

 private:
  int AddGroup(std::string name, int parent, std::string volumeParameter);
  int GroupOf(AudioSource& source);

  std::vector<Group> groups_;
  std::vector<AudioSource*> sources_;
  bool listening_ = false;
  bool renderClipsOnDemand_ = true;
};

}  // namespace sky
