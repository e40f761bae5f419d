#pragma once
#include <cstdint>

#include "combat/damage_records.h"
#include "combat/damageable.h"

namespace sky {

// A hit with the shooter's critical roll. The roll is made through the launch point; once that
// is gone (its weapon was unmounted while the shot flew on) the hit lands without one instead
// of being refused.
inline int32_t DealDamageWithCrit(Damageable& victim, int32_t damages, const DamagerData& from) {
  return from.launcher ? victim.TakeDamageWithCrit(damages, from) : victim.TakeDamages(damages, from, false);
}

}  // namespace sky
