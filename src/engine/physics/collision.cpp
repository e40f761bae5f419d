/*
 * Reaches the other object through its collider.
 */
#include "engine/physics/collision.h"

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"

namespace sky {

// Requires collider to be set; it starts null.
GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }

}  // namespace sky
