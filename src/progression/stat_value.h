#pragma once
#include <string>

#include "engine/reflect/reflect.h"

namespace sky {

// One stat of an item: authored as a base value, and also the live value a handler computes.
struct StatValue {
  std::string type;  // compared by exact, case-sensitive equality
  float value = 0;

  static void Reflect(TypeBuilder<StatValue>& t) { t.Field("type", &StatValue::type).Field("value", &StatValue::value); }
};

}  // namespace sky
