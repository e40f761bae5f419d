#pragma once
#include "core/core_currencies_def.h"
#include "engine/events/event.h"
#include "engine/object/transform.h"

namespace sky {

// Soft currency won during the run; every gain is broadcast so the inventory credits it at once.
class CoreCurrenciesController {
 public:
  const CoreCurrenciesDef* Def() const { return def_; }
  int CurrenciesWon() const { return currenciesWon_; }
  bool CurrenciesMultiplied() const { return currenciesMultiplied_; }

  void Setup(const CoreCurrenciesDef* def) { def_ = def; }
  void Reset();
  void WinCurrency(int count, Transform* from);
  // Once per run: the won amount times the multiplier, the extra broadcast as one gain.
  void MultiplyCurrencies(Transform* from);

  // (count, origin of the gain: an enemy, the player).
  Event<int, Transform*> onWinCurrencies;
  Event<> onMultiplyCurrencies;

 private:
  const CoreCurrenciesDef* def_ = nullptr;
  int currenciesWon_ = 0;
  bool currenciesMultiplied_ = false;
};

}  // namespace sky
