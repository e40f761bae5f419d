/*
 * Makes the audio toolkit types known to the reflection registry, each under its class name.
 */
#include "toolkit/audio/audio_toolkit_types.h"

#include "engine/reflect/type_registry.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/audio/button_click_sound.h"
#include "toolkit/audio/button_sounds_controller.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/audio/sfx_instance.h"
#include "toolkit/audio/sfx_voices.h"

namespace sky {

// SFX is a plain value held as a field, as in ButtonSoundsController, yet it is registered
// alongside the components that play it.
void RegisterAudioToolkitTypes(TypeRegistry& registry) {
  registry.Register<SFX>("SFX");
  registry.Register<SFXInstance>("SFXInstance");
  registry.Register<SFXVoices>("SFXVoices");
  registry.Register<AudioManager>("AudioManager");
  registry.Register<ButtonSoundsController>("ButtonSoundsController");
  registry.Register<ButtonClickSound>("ButtonClickSound");
}

}  // namespace sky
