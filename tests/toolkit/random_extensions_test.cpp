/*
 * Checks the random helpers largely by comparing generators: two SeededRandom objects with one
 * seed that are still equal after a test show that a helper consumed just the draws expected of
 * it. Range tests instead draw many times and count the values seen. The seeds are fixed, so the
 * results repeat from run to run.
 */
#include "toolkit/random/random_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "toolkit/random/random_pool_element.h"
#include "toolkit/random/random_pool_utils.h"
#include "toolkit/random/velmora_random.h"

namespace sky {
namespace {

using RE = RandomExtensions;

TEST(ToolkitRandomExtensions, IntMinMaxCoversBothEndsInEitherOrderAndEqualBoundsDrawNothing) {
  SeededRandom random(9), reference(9);
  EXPECT_EQ(RE::MinMax(random, 7, 7), 7);
  EXPECT_EQ(RE::ListIndex(random, 1), 0);
  EXPECT_EQ(RE::ListIndex(random, std::vector<int>{5}), 0);
  EXPECT_EQ(random, reference) << "no draw consumed";

  std::vector<int> seen(10, 0);
  for (int i = 0; i < 2000; ++i) {
    // The bounds are given high to low on purpose; the draw must still cover 3 to 9.
    const int v = RE::MinMax(random, 9, 3);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 9);
    ++seen[size_t(v)];
  }
  for (int v = 3; v <= 9; ++v) EXPECT_GT(seen[size_t(v)], 0) << v;
}

TEST(ToolkitRandomExtensions, EqualSeedsGiveEqualDrawsAcrossEveryHelper) {
  struct Elem : RandomPoolElement<int> {};
  // Takes the generator by reference, so a second call goes on from where the first stopped. The
  // results go into one list of doubles, which lets ints, floats and bools be compared together.
  auto run = [](SeededRandom& random) {
    std::vector<Elem> pool(4);
    for (int i = 0; i < 4; ++i) {
      pool[size_t(i)].element = i;
      pool[size_t(i)].weight = i + 1;
    }
    std::vector<double> out;
    for (int round = 0; round < 20; ++round) {
      std::vector<int> list(8);
      std::iota(list.begin(), list.end(), 0);
      RE::Shuffle(random, list);
      out.insert(out.end(), list.begin(), list.end());
      out.push_back(RandomPoolUtils::DrawElementFromPool(random, pool));
      out.push_back(RE::MinMax(random, -5, 5));
      out.push_back(RE::MinMax(random, 0.0f, 1.0f));
      out.push_back(RE::Bool(random));
      out.push_back(RE::ListElem(random, list));
      out.push_back(RE::TakeListElem(random, list));
    }
    return out;
  };
  SeededRandom a(2024), b(2024);
  EXPECT_EQ(run(a), run(b));

  // Saved after the first run, so both generators below produce their second run, not a repeat of
  // the first.
  RandomState saved = RE::Save(a);
  SeededRandom restored = RE::Restore(saved);
  EXPECT_EQ(run(restored), run(a)) << "a restored generator continues where the saved one was";
}

TEST(ToolkitRandomExtensions, ShuffleSwapsEachPositionFromTheLastWithAnEarlierOne) {
  SeededRandom random(5), twin(5);
  std::vector<int> one{42};
  RE::Shuffle(random, one);
  EXPECT_EQ(one, std::vector<int>{42});
  EXPECT_EQ(random, twin) << "a one-element list consumes no draw";

  std::vector<int> list{0, 1, 2, 3, 4}, expected = list;
  RE::Shuffle(random, list);
  // Replays the shuffle by hand with the twin: for five elements it draws Next(5), Next(4),
  // Next(3) and Next(2), swapping the drawn index with 4, 3, 2 and 1. Position 0 needs no draw.
  for (int n = 5; n >= 2; --n) std::swap(expected[size_t(twin.Next(n))], expected[size_t(n - 1)]);
  EXPECT_EQ(list, expected);
  EXPECT_EQ(random, twin);
}

TEST(ToolkitRandomExtensions, TakeListElemRemovesWhatItReturns) {
  SeededRandom random(3);
  std::vector<int> list{1, 2, 3, 4};
  std::vector<int> taken;
  while (!list.empty()) taken.push_back(RE::TakeListElem(random, list));
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, (std::vector<int>{1, 2, 3, 4}));
}

TEST(ToolkitVelmoraRandom, IntMinMaxIncludesItsUpperBound) {
  Random::InitState(17);
  std::vector<int> seen(3, 0);
  for (int i = 0; i < 600; ++i) {
    const int v = VelmoraRandom::MinMax(1, 3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    ++seen[size_t(v - 1)];
  }
  for (int count : seen) EXPECT_GT(count, 0);
  // A count of 0 also gives index 0, so a caller must check for an empty list itself before
  // indexing.
  EXPECT_EQ(VelmoraRandom::ListIndex(0), 0);
  EXPECT_EQ(VelmoraRandom::ListIndex(1), 0);
}

}  // namespace
}  // namespace sky
