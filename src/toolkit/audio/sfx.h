#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"
#include "toolkit/audio/sfx_instance.h"

namespace sky {

class Transform;

// An authored sound effect, embedded in the components that make noise (effects, buttons...).
// Each play makes one SFXInstance object under the given parent, which follows it and removes
// itself when the sound ends; in a scene with SFXVoices a play takes one of its voices instead.
struct SFX {
  Ref<SFXInstance> customPrefab;  // a sound template with its own source settings; may be empty
  const AudioClip* clip = nullptr;
  std::string group = "SFX";      // mixer group the sound goes through; empty keeps the source's own

  bool Empty() const { return !customPrefab && !clip; }

  // Plays the sound under `parent` (null: the world root of the current world), or through the
  // scene's SFXVoices when it has them; null when there is neither a clip nor a template, or
  // when the voices dropped the play.
  SFXInstance* Play(Transform* parent) const;
  // The sound object, not yet started: a clone of the template, or a new object with a flat
  // source that plays on activation.
  SFXInstance* Instanciate(Transform* parent) const;

  static void Reflect(TypeBuilder<SFX>& t) {
    t.Field("customPrefab", &SFX::customPrefab).Field("clip", &SFX::clip).Field("group", &SFX::group);
  }
};

}  // namespace sky
