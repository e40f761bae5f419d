/*
 * Takes the stat's value when it has one, even 0, else the authored default.
 */
#include "progression/float_value.h"

namespace sky {

float FloatValue::Value() const {
  if (UpgradableStat* stat = statOverride.get())
    if (std::optional<float> v = stat->GetValue()) return *v;
  return defaultValue;
}

}  // namespace sky
