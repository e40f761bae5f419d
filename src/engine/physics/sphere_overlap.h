#pragma once
#include <glm/glm.hpp>

#include "engine/physics/collider_shape.h"

namespace sky {

// Closed-form test of a sphere against a sphere, box or capsule placed at `pose`; touching
// counts. Meshes have no closed form here (the collision backend tests them).
bool SphereOverlapsShape(const glm::vec3& center, float radius, const ColliderShape& shape, const ShapePose& pose);

}  // namespace sky
