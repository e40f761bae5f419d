/*
 * Fills a type registry with the engine's own types: two are registered here by name, and the
 * physics, render, animation, audio and UI modules add theirs through one function each.
 */
#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/object/transform.h"
#include "engine/time/time_settings.h"
#include "engine/physics/physics_types.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"

namespace sky {

void RegisterEngineTypes(TypeRegistry& registry) {
  registry.Register<Transform>("Transform");
  registry.Register<TimeSettings>("TimeSettings");
  RegisterPhysicsTypes(registry);
  RegisterRenderTypes(registry);
  RegisterAnimTypes(registry);
  RegisterAudioTypes(registry);
  RegisterUiTypes(registry);
}

}  // namespace sky
