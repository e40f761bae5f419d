/*
 * Adds the two audio and pause components to the caller's registry, each under its class name.
 */
#include "app/app_types.h"

#include "app/game_audio.h"
#include "app/game_pause.h"
#include "engine/reflect/type_registry.h"

namespace sky {

void RegisterAppTypes(TypeRegistry& registry) {
  registry.Register<GamePause>("GamePause");
  registry.Register<GameAudio>("GameAudio");
}

}  // namespace sky
