/*
 * Mixes the attached sources into interleaved stereo, scaling each by its own volume, its group's
 * chain of gains and the listener volume. Sources are borrowed pointers: Attach and Detach keep
 * the list and each source's back pointer in step, and the destructor clears the pointers still
 * set. RenderFrames and Advance move the same voices, so a stretch of time goes through one of
 * them, not both.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"

namespace sky {

AudioMixer::AudioMixer() {
  // Master must come first: GroupOf falls back to index 0.
  const int master = AddGroup("Master", -1, "MasterVolume");
  AddGroup("SFX", master, "SFXVolume");
  AddGroup("Music", master, "MusicVolume");
}

AudioMixer::~AudioMixer() {
  for (AudioSource* s : sources_) s->mixer_ = nullptr;
}

int AudioMixer::AddGroup(std::string name, int parent, std::string volumeParameter) {
  groups_.push_back({std::move(name), parent, std::move(volumeParameter), 0.0f});
  return int(groups_.size()) - 1;
}

int AudioMixer::FindGroup(std::string_view name) const {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name) return int(i);
  return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
  for (Group& g : groups_)
    if (g.volumeParameter == parameter) {
      g.volumeDb = dB;
      return true;
    }
  return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
  for (const Group& g : groups_)
    if (g.volumeParameter == parameter) {
      dB = g.volumeDb;
      return true;
    }
  return false;
}

// By the formula -80 dB would still be 0.0001; the cut makes it exact silence.
float AudioMixer::DbToGain(float dB) { return dB <= kSilentDb ? 0.0f : std::pow(10.0f, dB / 20.0f); }

float AudioMixer::GroupGain(int group) const {
  float gain = 1.0f;
  // Walks up to the root, whose parent is -1. SFX at -20 dB under Master at -6 dB gives 0.1 *
  // 0.501, about 0.05.
  for (int g = group; g >= 0; g = groups_[size_t(g)].parent) gain *= DbToGain(groups_[size_t(g)].volumeDb);
  return gain;
}

void AudioMixer::Attach(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
  source->mixer_ = this;
}

void AudioMixer::Detach(AudioSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
  if (source->mixer_ == this) source->mixer_ = nullptr;
}

int AudioMixer::GroupOf(AudioSource& source) {
  if (source.outputGroup.empty()) return 0;
  const int g = FindGroup(source.outputGroup);
  if (g >= 0) return g;
  // The group is looked up on every block, so the flag keeps this to one warning per source.
  if (!source.warnedGroup_) {
    source.warnedGroup_ = true;
    Log::Warning("AudioSource on \"" + source.gameObject().name() + "\": no mixer group \"" + source.outputGroup +
                 "\"; playing through Master");
  }
  return 0;
}

void AudioMixer::RenderFrames(int frames, float* out) {
  if (frames <= 0) return;
  // Cleared before the pause check, so a paused mix is silence rather than old samples; the voices
  // below only add.
  std::fill(out, out + size_t(frames) * 2, 0.0f);
  if (AudioListener::pause()) return;
  // With nobody listening the gain is 0 but the loop still runs, so sources move on and end.
  const float master = listening_ ? std::max(0.0f, AudioListener::volume()) : 0.0f;
  for (AudioSource* source : sources_) {
    if (source->paused_) continue;
    const float gain = std::max(0.0f, source->volume) * GroupGain(GroupOf(*source)) * master;
    const auto mix = [&](AudioVoice& v, float voiceGain) {
      // Leaving before MixInto keeps the read head where it is.
      if (v.clip && !v.clip->ready() && !renderClipsOnDemand_) return;  // waits for its clip
      v.MixInto(out, frames, source->pitch, voiceGain);
    };
    // Copied on each block so that changing loop during play takes effect.
    source->main_.loop = source->loop;
    mix(source->main_, gain);
    for (AudioVoice& v : source->oneShots_) mix(v, gain * v.volumeScale);
    auto& shots = source->oneShots_;
    // Dropped only after the loop above, since erasing inside it would invalidate its iterators.
    shots.erase(std::remove_if(shots.begin(), shots.end(), [](const AudioVoice& v) { return !v.playing; }), shots.end());
  }
}

void AudioMixer::Advance(int frames) {
  if (frames <= 0 || AudioListener::pause()) return;
  for (AudioSource* source : sources_) {
    if (source->paused_) continue;
    source->main_.loop = source->loop;
    source->main_.Advance(frames, source->pitch);
    for (AudioVoice& v : source->oneShots_) v.Advance(frames, source->pitch);
    auto& shots = source->oneShots_;
    shots.erase(std::remove_if(shots.begin(), shots.end(), [](const AudioVoice& v) { return !v.playing; }), shots.end());
  }
}

void AudioMixer::RenderFrames(int frames, std::vector<float>& out) {
  out.resize(size_t(std::max(frames, 0)) * 2);
  RenderFrames(frames, out.data());
}

}  // namespace sky
