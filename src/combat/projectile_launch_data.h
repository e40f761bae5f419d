#pragma once
#include <glm/vec3.hpp>

#include "combat/aim_target.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"

namespace sky {

// What one flight of a projectile was launched with.
struct ProjectileLaunchData {
  Ref<Transform> launcher;  // the launch point (the weapon itself for orbiting shots): launcher of every hit
  glm::vec3 targetPos{0};   // the aimed point
  Ref<AimTarget> targetObj; // the aimed object, may be empty
  glm::vec3 dir{0};         // unit length in the horizontal plane; zero for orbiting shots
  float damagesRatio = 1;   // the weapon's ratio; carried, not applied
};

}  // namespace sky
