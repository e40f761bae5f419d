#pragma once
#include <cstdint>

#include "engine/object/ref.h"
#include "engine/object/transform.h"

namespace sky {

// Who dealt a hit. An empty record (no damager, no launcher, team 0) names nobody: a death
// with such a killer pays no reward.
struct DamagerData {
  Ref<Transform> damager;   // what touched the victim: projectile, zone, contact damager
  Ref<Transform> launcher;  // the shooter's launch point; empty for contact damage
  int32_t team = 0;         // compared for equality with the victim's team
};

// Sent with every accepted hit.
struct DamageableHitData {
  DamagerData damager;
  int32_t initialDamage = 0;    // after the critical multiplier, before the victim's hit points limit it
  int32_t effectiveDamage = 0;  // hit points actually removed
  bool critical = false;
};

struct DamageableDieData {
  DamagerData killer;
};

struct DamageableHealData {
  int32_t initialHeal = 0;    // asked for
  int32_t effectiveHeal = 0;  // actually added
};

struct DamageableCriticalData {
  float critChance = 0;  // 0 to 1
  float damageMult = 1;  // damage multiplier of a critical hit
};

}  // namespace sky
