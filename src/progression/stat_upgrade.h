#pragma once
#include <string>

#include "engine/reflect/reflect.h"

namespace sky {

// Whom an upgrade improves: the item that carries it, or every owned item.
SKY_ENUM(StatUpgradeTarget, SUT_SELF = 0, SUT_GLOBAL = 1)

// One authored bonus on one stat type.
struct StatUpgrade {
  std::string type;
  StatUpgradeTarget target = StatUpgradeTarget::SUT_SELF;
  float addAbs = 0;       // added to the base value first
  float addPercent = 0;   // percentage points: 10 means +10 %
  float ratioChange = 0;  // fraction: 0.5 means x1.5

  // (1 + ratioChange) * ((value + addAbs) * (1 + addPercent / 100)), in single precision.
  float Apply(float baseVal) const;
  // Merges `other` into this one: absolute and percentage bonuses add up, ratios multiply.
  // Upgrades of another type or target are refused with an error line; false then.
  bool Add(const StatUpgrade& other);
  StatUpgrade Clone() const { return *this; }

  static void Reflect(TypeBuilder<StatUpgrade>& t) {
    t.Field("type", &StatUpgrade::type)
        .Field("target", &StatUpgrade::target)
        .Field("addAbs", &StatUpgrade::addAbs)
        .Field("addPercent", &StatUpgrade::addPercent)
        .Field("ratioChange", &StatUpgrade::ratioChange);
  }
};

}  // namespace sky
