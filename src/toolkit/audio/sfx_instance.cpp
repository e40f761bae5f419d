/*
 * Bends the pitch of one audio source and retires its object once the sound is over. The pitch
 * helpers fetch the source through Source(), which looks it up when none is set, so they don't
 * depend on Awake. Update watches the source, and pooled_ decides whether a finished object is
 * switched off for reuse or destroyed.
 */
#include "toolkit/audio/sfx_instance.h"

#include <cmath>

#include "engine/object/world.h"

namespace sky {

const std::vector<int> SFXInstance::majorScale = {2, 2, 1, 2, 2, 2, 1};
const std::vector<int> SFXInstance::majorScaleMirrored = {2, 2, 1, 2, 2, 2, 1, -1, -2, -2, -2, -1, -2, -2};
const std::vector<int> SFXInstance::majorScaleLoop = {2, 2, 1, 2, 2, 2, -13};
const std::vector<int> SFXInstance::test = {2, 2, 1, -5, 0, 2, 2, 1, 2, -7};

void SFXInstance::Awake() {
  if (!audioSource) audioSource = Ref<AudioSource>(GetComponent<AudioSource>());
}

AudioSource* SFXInstance::Source() {
  if (!audioSource) audioSource = Ref<AudioSource>(GetComponent<AudioSource>());
  return audioSource.get();
}

// With majorScale, count 8 sums the seven steps to 12, then wraps to the first step for 14.
int SFXInstance::ScaleSemitones(const std::vector<int>& scale, int count) {
  if (count <= 0 || scale.empty()) return 0;
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += scale[size_t(i) % scale.size()];
  return sum;
}

void SFXInstance::RisingPitchShiftingSemiTone(int semitoneCount) {
  if (AudioSource* s = Source()) s->pitch = std::pow(kSemitoneRatio, float(semitoneCount));
}

void SFXInstance::RisingPitchShiftingScale(const std::vector<int>& scale, int count) {
  RisingPitchShiftingSemiTone(ScaleSemitones(scale, count));
}

void SFXInstance::Update() {
  if (!autoDestroyOnEnd && !pooled_) return;
  AudioSource* s = audioSource.get();
  if (pooled_) {
    if (!s || !(s->isPlaying() || s->isPaused())) gameObject().SetActive(false);  // free for the next play
    return;
  }
  if (!s || !s->isPlaying()) world().Destroy(&gameObject());
}

// A voice going idle in Update also lands here; the pooled_ test keeps it alive between plays.
void SFXInstance::OnDisable() {
  if (autoDestroyOnEnd && !pooled_ && !world().isTearingDown()) world().Destroy(&gameObject());
}

}  // namespace sky
