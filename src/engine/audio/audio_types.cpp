/*
 * Registers the source and listener components by name, then passes the registry on for the sound
 * description records.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_description.h"

namespace sky {

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.Register<AudioSource>("AudioSource");
  registry.Register<AudioListener>("AudioListener");
  RegisterSoundDescriptionTypes(registry);
}

}  // namespace sky
