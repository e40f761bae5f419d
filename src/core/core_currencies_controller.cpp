/*
 * Keeps the run's coin total and raises every change as a delta.
 */
#include "core/core_currencies_controller.h"

namespace sky {

void CoreCurrenciesController::Reset() {
  currenciesMultiplied_ = false;
  currenciesWon_ = 0;
}

void CoreCurrenciesController::WinCurrency(int count, Transform* from) {
  currenciesWon_ += count;
  onWinCurrencies.Raise(count, from);
}

void CoreCurrenciesController::MultiplyCurrencies(Transform* from) {
  if (currenciesMultiplied_) return;
  const int multiplier = def_ ? def_->currencyMultiplier : 1;
  // With 30 coins, a multiplier of 2 adds 30 more; a multiplier of 0 gives -30 and takes the total
  // back to 0.
  const int extra = (multiplier - 1) * currenciesWon_;
  currenciesWon_ += extra;
  onWinCurrencies.Raise(extra, from);
  currenciesMultiplied_ = true;
  onMultiplyCurrencies.Raise();
}

}  // namespace sky
