#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// On the shot of a unit on the water or the ground: the shot leaves the barrel low and climbs to
// the height planes fly at, where it flies on level, so that it can reach the player's plane.
// Shots fly level at their launch height otherwise.
class ShotClimb : public Component {
 public:
  float height = 6;       // world height to climb to
  float climbSpeed = 20;  // world units per second

  void FixedUpdate() override;

  static void Reflect(TypeBuilder<ShotClimb>& t);
};

}  // namespace sky
