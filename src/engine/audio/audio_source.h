#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

class AudioMixer;

// Plays clips into the mixer of its World's AudioSystem, while enabled. Sound is mixed flat
// (no position in space). A source in a World without an AudioSystem, or switched off, does
// not play: Play leaves isPlaying() false.
class AudioSource final : public Component {
 public:
  const AudioClip* clip = nullptr;  // authored
  float volume = 1.0f;              // authored, linear
  float pitch = 1.0f;               // authored: playback speed, 2 is an octave up
  bool loop = false;                // authored
  bool playOnAwake = true;          // authored: Play on every activation
  std::string outputGroup;          // authored: mixer group name; empty is Master

  ~AudioSource() override;

  // From the start of `clip`.
  void Play();
  // Ends the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // The clip or a one-shot is playing (false while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Plays `shot` once over whatever plays, through this source's group, volume and pitch.
  void PlayOneShot(const AudioClip* shot, float volumeScale = 1.0f);
  // Seconds into the clip.
  float time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip).Field("volume", &AudioSource::volume).Field("pitch", &AudioSource::pitch);
    t.Field("loop", &AudioSource::loop).Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("outputGroup", &AudioSource::outputGroup);
    t.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
  }

 private:
  friend class AudioMixer;
  AudioMixer* mixer_ = nullptr;  // set while attached
  AudioVoice main_;
  std::vector<AudioVoice> oneShots_;
  bool paused_ = false;
  bool warnedGroup_ = false;
};

}  // namespace sky
