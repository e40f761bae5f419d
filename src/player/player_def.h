#pragma once
#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"
#include "progression/player_xp_table.h"

namespace sky {

class Player;

// The player's template, control settings and run experience curve.
struct PlayerDef : PlayerXpTable {
  Ref<Player> prefab;              // instantiated at each warm-up
  bool stopOnRelease = false;      // the plane moves only while a finger is down
  bool swerveControls = false;     // horizontal finger motion turns the plane, instead of the joystick
  float swerveSensibility = 1;     // turns per screen height of finger motion
  int itemNumberDisplayedDuringLevelUp = 3;

  static void Reflect(TypeBuilder<PlayerDef>& t);
};

}  // namespace sky
