/*
 * Checks how stat upgrades turn base values into current ones and how upgrades combine with one
 * another. A StatsHandler is built from base values, and UpdateValues takes the global upgrades
 * first and the self upgrades second. A later call starts again from the base, so upgrades do not
 * pile up. The merge tests go below the handler, to StatUpgrade::Add and to the helper that folds
 * a list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/log.h"
#include "progression/stats_handler.h"
#include "progression/stats_helpers.h"

namespace sky {
namespace {

StatUpgrade Up(const char* type, StatUpgradeTarget target, float addAbs, float addPercent, float ratioChange) {
  return StatUpgrade{type, target, addAbs, addPercent, ratioChange};
}
constexpr auto kSelf = StatUpgradeTarget::SUT_SELF;
constexpr auto kGlobal = StatUpgradeTarget::SUT_GLOBAL;

TEST(StatUpgrade, SelfThenGlobalOnTheBaseValue) {
  const std::vector<StatValue> base = {{"damage", 10}};
  StatsHandler stats(base);
  stats.UpdateValues({}, {Up("damage", kSelf, 5, 20, 0.5f)});
  EXPECT_FLOAT_EQ(stats.GetValue("damage"), 27.0f);  // (10 + 5) x 1.2 x 1.5
  // The self step gives 27 again and the global 1 comes after it: 27 + 1 = 28. Added before the
  // self multipliers, it would give (10 + 1 + 5) x 1.8 = 28.8.
  stats.UpdateValues({Up("damage", kGlobal, 1, 0, 0)}, {Up("damage", kSelf, 5, 20, 0.5f)});
  EXPECT_FLOAT_EQ(stats.GetValue("damage"), 28.0f);
  EXPECT_FLOAT_EQ(base[0].value, 10.0f) << "the base values are never written";
}

TEST(StatUpgrade, FoldingAddsBonusesAndMultipliesRatios) {
  const std::vector<StatUpgrade> authored = {
      Up("speed", kGlobal, 2, 10, 0.5f),
      Up("speed", kSelf, 100, 100, 100),  // another target: skipped
      Up("speed", kGlobal, 3, 5, 0.5f),
  };
  std::vector<StatUpgrade> folded;
  StatsHelpers::AddUpgradeList(folded, kGlobal, authored);
  ASSERT_EQ(folded.size(), 1u);
  EXPECT_FLOAT_EQ(folded[0].addAbs, 5);
  EXPECT_FLOAT_EQ(folded[0].addPercent, 15);
  // Ratios combine as factors, (1 + 0.5) x (1 + 0.5) - 1 = 1.25, while percents just add, 10 + 5 =
  // 15.
  EXPECT_FLOAT_EQ(folded[0].ratioChange, 1.25f);
  EXPECT_FLOAT_EQ(authored[0].addAbs, 2) << "the authored upgrade was cloned, not merged into";
}

TEST(StatUpgrade, MergingMismatchesIsRefused) {
  struct Case {
    StatUpgrade other;
    const char* expectedError;
  };
  const Case cases[] = {
      {Up("hp", kSelf, 1, 1, 1), "Trying to add different stats"},
      {Up("damage", kGlobal, 1, 1, 1), "Trying to add same stats with different target"},
  };
  for (const Case& c : cases) {
    // A capture per case keeps the first case's message out of the second's exact comparison.
    LogCapture log;
    StatUpgrade u = Up("damage", kSelf, 2, 3, 0.5f);
    EXPECT_FALSE(u.Add(c.other));
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.expectedError});
    EXPECT_FLOAT_EQ(u.addAbs, 2);
    EXPECT_FLOAT_EQ(u.ratioChange, 0.5f);
  }
}

TEST(StatsHandler, UnknownTypesChangeNothingButStillRaiseUpdate) {
  // A duplicated type computes both copies from its first base value.
  const std::vector<StatValue> base = {{"hp", 100}, {"speed", 4}, {"hp", 7}};
  StatsHandler stats(base);
  int updates = 0;
  stats.onUpdate.Add([&] { ++updates; });
  stats.UpdateValues({Up("armor", kGlobal, 5, 0, 0)}, {Up("hp", kSelf, 10, 0, 0)});
  EXPECT_EQ(updates, 1);
  ASSERT_EQ(stats.CurrentValues().size(), 3u);
  EXPECT_FLOAT_EQ(stats.CurrentValues()[0].value, 110);
  EXPECT_FLOAT_EQ(stats.CurrentValues()[1].value, 4);
  // 110 is 100 + 10; computed from its own base this copy would read 17.
  EXPECT_FLOAT_EQ(stats.CurrentValues()[2].value, 110);
  EXPECT_FLOAT_EQ(stats.GetValue("armor"), 0) << "a missing type reads 0";
}

}  // namespace
}  // namespace sky
