/*
 * Keeps a source's voices and joins it to its World's mixer while enabled. Play and PlayOneShot
 * only set voices up; the mixer moves them on later. Both do nothing without a mixer, so OnEnable
 * attaches before it plays.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"

namespace sky {

AudioSource::~AudioSource() {
  if (mixer_) mixer_->Detach(this);
}

void AudioSource::OnEnable() {
  if (AudioSystem* system = AudioSystem::For(world())) system->mixer().Attach(this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (mixer_) mixer_->Detach(this);
}

void AudioSource::Play() {
  if (!mixer_ || !clip) return;
  paused_ = false;
  // A fresh voice resets the read head and the last gain, so a restart does not ramp from the old
  // level.
  main_ = AudioVoice();
  main_.clip = clip;
  main_.loop = loop;
  main_.playing = true;
}

void AudioSource::Stop() {
  paused_ = false;
  main_.playing = false;
  main_.position = 0.0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (isPlaying()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  return main_.playing || std::any_of(oneShots_.begin(), oneShots_.end(), [](const AudioVoice& v) { return v.playing; });
}

void AudioSource::PlayOneShot(const AudioClip* shot, float volumeScale) {
  if (!mixer_ || !shot) return;
  AudioVoice v;
  v.clip = shot;
  v.volumeScale = volumeScale;
  v.playing = true;
  oneShots_.push_back(v);
}

float AudioSource::time() const { return float(main_.position / kAudioSampleRate); }

void AudioSource::SetTime(float seconds) {
  // The clip last started wins over the authored one, which may have changed since Play.
  const AudioClip* c = main_.clip ? main_.clip : clip;
  const double frames = c ? double(c->frames()) : 0.0;
  main_.position = std::clamp(double(seconds) * kAudioSampleRate, 0.0, frames);
}

}  // namespace sky
