#pragma once
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// A short-lived sound object: made by SFX::Play, it removes itself on the first frame its source
// is gone or silent, or when it is switched off. A voice of the scene's SFXVoices is kept
// instead: it only switches itself off when its sound ends.
class SFXInstance : public Component {
 public:
  // Semitone steps of the pitch helpers' scales.
  static const std::vector<int> majorScale;
  static const std::vector<int> majorScaleMirrored;
  static const std::vector<int> majorScaleLoop;
  static const std::vector<int> test;
  // Pitch ratio of one semitone. Rounded up from the twelfth root of two on purpose: rising
  // series climb a little faster than a real scale.
  static constexpr float kSemitoneRatio = 1.06f;

  bool autoDestroyOnEnd = true;  // authored
  Ref<AudioSource> audioSource;  // authored; when empty, the source on this object

  // Pitch 1.06^semitoneCount.
  void RisingPitchShiftingSemiTone(int semitoneCount);
  // Pitch 1.06^s, s the sum of the first `count` steps of `scale` taken round and round
  // (0 for count <= 0 or an empty scale): successive counts climb the scale.
  void RisingPitchShiftingScale(const std::vector<int>& scale, int count);
  static int ScaleSemitones(const std::vector<int>& scale, int count);

  AudioSource* Source();

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<SFXInstance>& t) {
    t.Field("autoDestroyOnEnd", &SFXInstance::autoDestroyOnEnd).Field("audioSource", &SFXInstance::audioSource);
  }

 private:
  friend class SFXVoices;
  bool pooled_ = false;
};

}  // namespace sky
