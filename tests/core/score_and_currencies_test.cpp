/*
 * Checks the two counters of a run: the currencies, which can be multiplied once until a reset,
 * and the score, which is kept in 64 bits. Both tests record what the events report and compare
 * it, along with the stored total, against worked values. The currency counter is used on its own,
 * while the score is a component and needs a test world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/core_currencies_controller.h"
#include "core/score_controller.h"
#include "support/test_world.h"

namespace sky {
namespace {

struct Gain {
  int count;
  Transform* from;
  bool operator==(const Gain&) const = default;
};

TEST(RunCurrencies, MultiplyingPaysTheExtraOnceARun) {
  struct Case {
    int multiplier;
    int won;
    int after;
    int extra;
  };
  // With multiplier 3 and 10 won, the extra is 10 * 2 = 20 and the total 30. An extra of 0 is
  // still reported, and so is a win of 0.
  const Case cases[] = {{3, 10, 30, 20}, {1, 10, 10, 0}, {2, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    CoreCurrenciesDef def;
    def.currencyMultiplier = c.multiplier;
    CoreCurrenciesController counter;
    counter.Setup(&def);
    std::vector<Gain> gains;
    int multiplied = 0;
    counter.onWinCurrencies.Add([&](int n, Transform* from) { gains.push_back({n, from}); });
    counter.onMultiplyCurrencies.Add([&] { ++multiplied; });
    counter.WinCurrency(c.won, nullptr);
    counter.MultiplyCurrencies(nullptr);
    // The second call must change nothing: no new gain and no new event.
    counter.MultiplyCurrencies(nullptr);
    EXPECT_EQ(counter.CurrenciesWon(), c.after);
    EXPECT_TRUE(counter.CurrenciesMultiplied());
    EXPECT_EQ(gains, (std::vector<Gain>{{c.won, nullptr}, {c.extra, nullptr}}));
    EXPECT_EQ(multiplied, 1);

    counter.Reset();
    EXPECT_EQ(counter.CurrenciesWon(), 0);
    EXPECT_FALSE(counter.CurrenciesMultiplied());
    counter.WinCurrency(1, nullptr);
    counter.MultiplyCurrencies(nullptr);
    EXPECT_EQ(multiplied, 2) << "a reset allows the next run's multiplication";
  }
}

class Score : public test::TestWorld {};

TEST_F(Score, KeepsSixtyFourBitsAndTellsTheLowThirtyTwo) {
  auto* score = Make("Score")->AddComponent<ScoreController>();
  Transform* origin = &Make("Enemy")->transform();
  std::vector<Gain> told;
  score->onScore.Add([&](int inc, Transform* from, ScoreType type) {
    EXPECT_EQ(type, ScoreType::DEFAULT_SCORE);
    told.push_back({inc, from});
  });
  const int64_t big = (int64_t(1) << 32) + 5;
  score->IncScore(big, origin, ScoreType::DEFAULT_SCORE);
  score->IncScore(3000000000LL, nullptr, ScoreType::DEFAULT_SCORE);
  EXPECT_EQ(score->Score(), big + 3000000000LL);
  // The event carries the increment cut to 32 bits, not the total: 2^32 + 5 arrives as 5, and
  // 3000000000 as 3000000000 - 4294967296 = -1294967296.
  EXPECT_EQ(told, (std::vector<Gain>{{5, origin}, {int(int64_t(3000000000LL) - (int64_t(1) << 32)), nullptr}}));
  score->Reset();
  EXPECT_EQ(score->Score(), 0);
}

}  // namespace
}  // namespace sky
