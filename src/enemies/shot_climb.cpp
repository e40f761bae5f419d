/*
 * Each fixed update raises the object toward its height and leaves it alone once there.
 */
#include "enemies/shot_climb.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/time/time.h"

namespace sky {

void ShotClimb::FixedUpdate() {
  Transform& t = transform();
  glm::vec3 p = t.position();
  // A shot launched above the height is not pulled down.
  if (p.y >= height) return;
  // The min prevents overshoot: from 5.9, a step of 0.4 ends at 6, not 6.3.
  p.y = std::min(height, p.y + climbSpeed * Time::deltaTime());
  t.SetPosition(p);
}

void ShotClimb::Reflect(TypeBuilder<ShotClimb>& t) {
  t.Field("height", &ShotClimb::height, Range(-1000, 1000)).Field("climbSpeed", &ShotClimb::climbSpeed, Range(0, 10000));
}

}  // namespace sky
