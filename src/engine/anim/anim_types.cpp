/*
 * Makes the Animator component known to the type registry by name.
 */
#include "engine/anim/anim_types.h"

#include "engine/anim/animator.h"

namespace sky {

void RegisterAnimTypes(TypeRegistry& registry) { registry.Register<Animator>("Animator"); }

}  // namespace sky
