#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Marks what weapons may aim at (enemy units, enemy shots that carry one, the player's plane
// for enemy weapons). Its radius enlarges it in the distance tests of the target search.
class AimTarget : public Component {
 public:
  float collisionRadius = 0;  // world units, authored

  float GetCollisionRadius() const { return collisionRadius; }

  static void Reflect(TypeBuilder<AimTarget>& t);
};

}  // namespace sky
