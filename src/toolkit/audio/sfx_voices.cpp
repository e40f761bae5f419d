/*
 * Plays sounds through a capped set of reusable objects, grouped by template and clip. Play finds
 * or creates the group, drops dead voices, then picks by preference an idle voice, a new one while
 * the limit allows, or the one started earliest. The pick gets its stored volume and pitch back
 * before it starts, and SFXInstance::Update switches it off when the sound ends.
 */
#include "toolkit/audio/sfx_voices.h"

#include <algorithm>

#include "engine/object/world.h"

namespace sky {

// Both pointers must match, so one clip played with two templates makes two groups, each with its
// own limit.
const SFXVoices::Sound* SFXVoices::FindSound(const SFX& sfx) const {
  const SFXInstance* prefab = sfx.customPrefab.get();
  for (const Sound& s : sounds_)
    if (s.prefab == prefab && s.clip == sfx.clip) return &s;
  return nullptr;
}

SFXVoices::Sound& SFXVoices::SoundOf(const SFX& sfx) {
  if (const Sound* found = FindSound(sfx)) return const_cast<Sound&>(*found);
  Sound& s = sounds_.emplace_back();
  s.prefab = sfx.customPrefab.get();
  s.clip = sfx.clip;
  s.voices.reserve(size_t(std::clamp(maxVoicesPerClip, 1, kMaxVoicesPerClip)));
  return s;
}

int SFXVoices::VoiceCount(const SFX& sfx) const {
  const Sound* s = FindSound(sfx);
  if (!s) return 0;
  return int(std::count_if(s->voices.begin(), s->voices.end(), [](const Voice& v) { return bool(v.instance); }));
}

// A paused voice counts as taken so that it can resume; a switched-off one is free whatever its
// source reports.
bool SFXVoices::Sounding(SFXInstance& voice) {
  if (!voice.gameObject().ActiveInHierarchy()) return false;
  const AudioSource* source = voice.Source();
  return source && (source->isPlaying() || source->isPaused());
}

SFXInstance* SFXVoices::MakeVoice(const SFX& sfx) {
  SFXInstance* voice = sfx.Instanciate(&transform());
  if (!voice) return nullptr;
  // Set before SetActive(false), since OnDisable would otherwise destroy the new voice.
  voice->pooled_ = true;
  GameObject& go = voice->gameObject();
  go.SetActive(false);
  AudioSource* source = voice->Source();
  if (source) source->playOnAwake = false;  // each play starts it once, below
  go.SetName(source && (sfx.clip || source->clip) ? "SFX_" + (sfx.clip ? sfx.clip : source->clip)->name
                                                  : "SFX_noclip");
  return voice;
}

SFXInstance* SFXVoices::Play(const SFX& sfx) {
  if (sfx.Empty()) return nullptr;
  Sound& sound = SoundOf(sfx);
  // A voice destroyed by hand (or with a parent it was moved under) is forgotten.
  std::erase_if(sound.voices, [](const Voice& v) { return !v.instance; });
  Voice* pick = nullptr;
  for (Voice& v : sound.voices)
    if (!Sounding(*v.instance)) {
      pick = &v;
      break;
    }
  if (!pick && int(sound.voices.size()) < maxVoicesPerClip) {
    if (SFXInstance* made = MakeVoice(sfx)) {
      pick = &sound.voices.emplace_back();
      pick->instance = Ref<SFXInstance>(made);
      if (const AudioSource* source = made->Source()) {
        pick->volume = source->volume;
        pick->pitch = source->pitch;
      }
    }
  }
  if (!pick) {
    if (!stealOldest || sound.voices.empty()) return nullptr;
    // With start numbers 5, 3 and 4 the second voice is cut off and restarted.
    pick = &*std::min_element(sound.voices.begin(), sound.voices.end(),
                              [](const Voice& x, const Voice& y) { return x.started < y.started; });
  }
  pick->started = ++plays_;
  SFXInstance* voice = pick->instance.get();
  AudioSource* source = voice->Source();
  if (source) {
    // The caller may have bent the pitch of this voice after an earlier play; without the reset
    // the new play would inherit it.
    source->volume = pick->volume;
    source->pitch = pick->pitch;
    if (sfx.clip) source->clip = sfx.clip;
    if (!sfx.group.empty() && source->outputGroup != sfx.group) source->outputGroup = sfx.group;
  }
  if (!voice->gameObject().activeSelf()) voice->gameObject().SetActive(true);
  if (source) source->Play();
  return voice;
}

}  // namespace sky
