#pragma once
#include "engine/reflect/reflect.h"

namespace sky {

struct CoreCurrenciesDef {
  int currencyMultiplier = 2;  // the factor of MultiplyCurrencies

  static void Reflect(TypeBuilder<CoreCurrenciesDef>& t) {
    t.Field("currencyMultiplier", &CoreCurrenciesDef::currencyMultiplier, Range(0, 1000));
  }
};

}  // namespace sky
