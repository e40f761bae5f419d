#pragma once
#include "combat/damage_records.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "progression/float_value.h"

namespace sky {

// On the shooter: the stat-driven chance and multiplier of its critical hits. A shooter
// without one never deals critical hits.
class CriticalHandler final : public Component {
 public:
  FloatValue critChance;  // 0 to 1
  FloatValue damageMult;

  DamageableCriticalData GetCriticalData() const { return {critChance.Value(), damageMult.Value()}; }

  static void Reflect(TypeBuilder<CriticalHandler>& t) {
    t.Field("critChance", &CriticalHandler::critChance).Field("damageMult", &CriticalHandler::damageMult);
  }
};

}  // namespace sky
