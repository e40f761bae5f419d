#pragma once
#include "engine/reflect/reflect.h"

namespace sky {

// Multipliers on the hit points and damage of enemy units.
struct AiStatsModifier {
  float hpMult = 1;
  float damagesMult = 1;

  static void Reflect(TypeBuilder<AiStatsModifier>& t) {
    t.Field("hpMult", &AiStatsModifier::hpMult).Field("damagesMult", &AiStatsModifier::damagesMult);
  }
};

}  // namespace sky
