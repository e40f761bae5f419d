#include "toolkit/random/random_pool_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/seeded_random.h"
#include "toolkit/random/random_pool_element.h"

namespace sky {
namespace {

struct IntElem : RandomPoolElement<int> {};
struct NameElem : RandomPoolElement<std::string> {};

// Elements 10, 11, 12 ... with the given weights.
std::vector<IntElem> Pool(const std::vector<int>& weights) {
  std::vector<IntElem> pool;
  int value = 10;
  for (int w : weights) {
    IntElem e;
    e.element = value++;
    e.weight = w;
    pool.push_back(e);
  }
  return pool;
}

// Hands out a fixed r and records the range it was asked for.
struct FixedDraw {
  int r;
  int calls = 0;
  int min = 0, max = 0;
  int Next(int minInclusive, int maxExclusive) {
    ++calls;
    min = minInclusive;
    max = maxExclusive;
    return r;
  }
};

TEST(ToolkitRandomPool, DrawWalksTheRunningWeightUpToR) {
  struct Case {
    std::vector<int> weights;
    int r;
    int expected;  // element drawn (10 = first record), 0 = nothing
    int maxExclusive;
  };
  const Case cases[] = {
      {{1, 1}, 0, 10, 3},       {{1, 1}, 1, 10, 3},     {{1, 1}, 2, 11, 3},
      {{0, 5, 0}, 0, 11, 6},    {{0, 5, 0}, 5, 11, 6},  {{-2, 3, 1}, 2, 11, 3},
      {{0}, 0, 0, 1},           {{}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.weights) + " r=" + std::to_string(c.r));
    FixedDraw draw{c.r};
    EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(draw, Pool(c.weights)), c.expected);
    EXPECT_EQ(draw.calls, 1) << "one draw, even when nothing qualifies";
    EXPECT_EQ(draw.min, 0);
    EXPECT_EQ(draw.max, c.maxExclusive);
  }
}

// Sums that pass the int range are kept in 64 bits, and the draw stays within the generator's
// range instead of wrapping to a negative total that draws nothing.
TEST(ToolkitRandomPool, WeightsSummingPastTheIntRangeStillDraw) {
  const std::vector<IntElem> pool = Pool({INT32_MAX, INT32_MAX, 1});
  EXPECT_EQ(RandomPoolUtils::getPoolMaxValue(pool), 2 * int64_t(INT32_MAX) + 1);
  FixedDraw last{INT32_MAX - 1};
  EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(last, pool), 10);
  EXPECT_EQ(last.max, INT32_MAX) << "the draw covers the generator's whole range";
  SeededRandom random(3);
  for (int i = 0; i < 20; ++i) EXPECT_NE(RandomPoolUtils::DrawRawElementFromPool(random, pool), nullptr);
}

TEST(ToolkitRandomPool, OnlyPositiveWeightsAreEverDrawn) {
  const std::vector<IntElem> pool = Pool({0, 5, 0});
  SeededRandom random(11);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(RandomPoolUtils::DrawRawElementFromPool(random, pool), &pool[1]);
}

TEST(ToolkitRandomPool, EmptyPoolGivesTheEmptyValueAndConsumesOneDraw) {
  SeededRandom random(4), reference(4);
  EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(random, std::vector<NameElem>{}), "");
  EXPECT_EQ((RandomPoolUtils::DrawElementFromPool<IntElem, int>(random, Pool({0}))), 0);
  reference.Next(0, 1);
  reference.Next(0, 1);
  EXPECT_EQ(random, reference);
}

}  // namespace
}  // namespace sky
