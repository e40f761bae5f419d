/*
 * Converts the angles once in Awake, then reapplies that rotation each fixed step.
 */
#include "player/fixed_rotation.h"

#include "engine/math/quaternion_math.h"
#include "engine/object/transform.h"

namespace sky {

void FixedRotation::Awake() { rot = Euler(rotationEuler); }

void FixedRotation::FixedUpdate() { transform().SetRotation(rot); }

}  // namespace sky
