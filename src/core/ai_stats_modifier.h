#pragma once
#include <cmath>

#include "engine/reflect/reflect.h"

namespace sky {

// Multipliers on the hit points and contact damage of enemy units.
struct AiStatsModifier {
  float hpMult = 1;
  float damagesMult = 1;

  // Each multiplier to the power `times`.
  void ApplySelf(int times) {
    hpMult = std::pow(hpMult, float(times));
    damagesMult = std::pow(damagesMult, float(times));
  }
  // Each multiplier times the other record's.
  void ApplyOther(const AiStatsModifier& other) {
    hpMult *= other.hpMult;
    damagesMult *= other.damagesMult;
  }

  static void Reflect(TypeBuilder<AiStatsModifier>& t) {
    // Raised to the power of level counts: kept small enough that a few dozen levels stay finite.
    t.Field("hpMult", &AiStatsModifier::hpMult, Range(0, 1000))
        .Field("damagesMult", &AiStatsModifier::damagesMult, Range(0, 1000));
  }
};

}  // namespace sky
