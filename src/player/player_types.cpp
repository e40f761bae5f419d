/*
 * Enters the player's definition and components in the type registry. Register is a template
 * instantiated for each type, which is why the full headers are included.
 */
#include "player/player_types.h"

#include "engine/reflect/type_registry.h"
#include "player/fixed_rotation.h"
#include "player/input_controller.h"
#include "player/joystick_controller.h"
#include "player/joystick_view.h"
#include "player/plane_aim.h"
#include "player/plane_controller.h"
#include "player/plane_crash_destroy.h"
#include "player/player.h"
#include "player/player_def.h"

namespace sky {

void RegisterPlayerTypes(TypeRegistry& registry) {
  // The string is separate from the C++ name: renaming a class does not change it.
  registry.Register<PlayerDef>("PlayerDef");
  registry.Register<Player>("Player");
  registry.Register<PlaneController>("PlaneController");
  registry.Register<PlaneAim>("PlaneAim");
  registry.Register<PlaneCrashDestroy>("PlaneCrashDestroy");
  registry.Register<FixedRotation>("FixedRotation");
  registry.Register<JoystickController>("JoystickController");
  registry.Register<JoystickView>("JoystickView");
  registry.Register<InputController>("InputController");
}

}  // namespace sky
