#pragma once
#include <cstdint>
#include <vector>

#include "engine/reflect/reflect.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/unique_instance.h"

namespace sky {

// The scene's sound objects, kept for reuse: while one exists in a world, every SFX play there
// takes a voice of its clip (or template) from here instead of making an object, and each clip
// sounds through at most `maxVoicesPerClip` voices at once. A play beyond that restarts the
// voice that started longest ago, or is dropped when `stealOldest` is off. Voices stay under
// this object (sound is mixed flat, so where a voice sits is not heard) and switch themselves
// off when their sound ends; a switched-off voice is free. Nothing is allocated per play once
// every clip has its voices.
class SFXVoices : public UniqueInstance<SFXVoices> {
 public:
  static constexpr int kMaxVoicesPerClip = 64;

  int maxVoicesPerClip = 4;  // authored
  bool stealOldest = true;   // authored: false drops a play when all the clip's voices sound

  // The started voice, or null when the play was dropped.
  SFXInstance* Play(const SFX& sfx);
  // Voices made so far for the sound of `sfx` (alive ones).
  int VoiceCount(const SFX& sfx) const;

  static void Reflect(TypeBuilder<SFXVoices>& t) {
    t.Field("maxVoicesPerClip", &SFXVoices::maxVoicesPerClip, Range(1, kMaxVoicesPerClip))
        .Field("stealOldest", &SFXVoices::stealOldest);
  }

 private:
  struct Voice {
    Ref<SFXInstance> instance;
    uint64_t started = 0;
    float volume = 1, pitch = 1;  // the source's own, given back at every play
  };
  // The voices of one sound: a template, a clip or both name it.
  struct Sound {
    const SFXInstance* prefab = nullptr;
    const AudioClip* clip = nullptr;
    std::vector<Voice> voices;
  };

  Sound& SoundOf(const SFX& sfx);
  const Sound* FindSound(const SFX& sfx) const;
  SFXInstance* MakeVoice(const SFX& sfx);
  static bool Sounding(SFXInstance& voice);

  std::vector<Sound> sounds_;
  uint64_t plays_ = 0;
};

}  // namespace sky
