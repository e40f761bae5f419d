/*
 * Declares the collision radius to reflection and reports a negative or non-finite one as a load
 * error.
 */
#include "combat/aim_target.h"

#include "combat/combat_checks.h"

namespace sky {

void AimTarget::Reflect(TypeBuilder<AimTarget>& t) {
  t.Field("collisionRadius", &AimTarget::collisionRadius);
  t.Validate(+[](const AimTarget& a, LoadContext& ctx) { combat_checks::AtLeast(ctx, "collisionRadius", a.collisionRadius, 0); });
}

}  // namespace sky
