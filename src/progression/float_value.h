#pragma once
#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"
#include "progression/upgradable_stat.h"

namespace sky {

// A tunable number: the authored default, overridden by a stat once its UpgradableStat is
// bound to a handler (a type the handler lacks then reads 0, not the default).
struct FloatValue {
  float defaultValue = 0;
  Ref<UpgradableStat> statOverride;

  float Value() const;

  static void Reflect(TypeBuilder<FloatValue>& t) {
    t.Field("defaultValue", &FloatValue::defaultValue).Field("statOverride", &FloatValue::statOverride);
  }
};

}  // namespace sky
