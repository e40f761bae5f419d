/*
 * Checks a generator whose state lives in the object, so sequences can be replayed, saved and
 * resumed. Draw mixes the kinds of call and advances the generator it is given; two generators in
 * the same state must then return equal lists. The other tests cover range bounds and which calls
 * use up a draw.
 */
#include "engine/math/seeded_random.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace sky {
namespace {

// One of each call, so a sequence compares every operation's use of the state.
std::vector<double> Draw(SeededRandom& random, int rounds) {
  std::vector<double> out;
  for (int i = 0; i < rounds; ++i) {
    // Every int fits a double exactly, so storing all results as double keeps the comparisons
    // exact.
    out.push_back(random.Next());
    out.push_back(random.Next(1000));
    out.push_back(random.Next(-50, 50));
    out.push_back(random.NextDouble());
  }
  return out;
}

TEST(MathSeededRandom, EqualSeedsGiveEqualSequences) {
  SeededRandom a(42), b(42), c(43);
  const std::vector<double> seqA = Draw(a, 100);
  EXPECT_EQ(seqA, Draw(b, 100));
  EXPECT_NE(seqA, Draw(c, 100));
}

TEST(MathSeededRandom, SavedStateContinuesExactly) {
  SeededRandom original(7);
  // Moves away from the freshly seeded state, so restoring only the seed would not pass.
  Draw(original, 10);
  const std::vector<uint8_t> state = original.SaveState();
  EXPECT_EQ(state.size(), SeededRandom::kStateSize);
  SeededRandom restored = SeededRandom::FromState(state);
  EXPECT_EQ(Draw(restored, 50), Draw(original, 50));
}

TEST(MathSeededRandom, BadStateSizeGivesAFreshSeedZeroGenerator) {
  SeededRandom fresh(0);
  for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>{}, std::vector<uint8_t>(15, 1), std::vector<uint8_t>(17, 1)}) {
    // A wrong size is not an error for the caller: it behaves as seed 0, whatever bytes were
    // passed.
    SeededRandom fromBad = SeededRandom::FromState(bad);
    SeededRandom reference(0);
    EXPECT_EQ(Draw(fromBad, 5), Draw(reference, 5));
  }
}

TEST(MathSeededRandom, RangesKeepTheirBounds) {
  SeededRandom random(3);
  std::array<int, 4> counts{};
  for (int i = 0; i < 40000; ++i) {
    const int next = random.Next();
    ASSERT_GE(next, 0);
    // The largest int itself is excluded, as the upper bound is in the other ranges.
    ASSERT_LT(next, std::numeric_limits<int>::max());
    const int n = random.Next(10);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 10);
    const int ab = random.Next(-2, 2);
    ASSERT_GE(ab, -2);
    ASSERT_LT(ab, 2);
    ++counts[ab + 2];
    const double d = random.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    // This range is wider than an int can express, so its size needs a wider or unsigned type.
    const int wide = random.Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_LT(wide, std::numeric_limits<int>::max());
  }
  for (const int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(MathSeededRandom, EmptyRangesReturnTheirLowerBoundWithoutADraw) {
  SeededRandom random(5), reference(5);
  EXPECT_EQ(random.Next(0), 0);
  EXPECT_EQ(random.Next(-3), 0);
  EXPECT_EQ(random.Next(4, 4), 4);
  EXPECT_EQ(random.Next(9, 3), 9);
  // Equality compares the generators' state, which shows that none of the four calls above
  // advanced it.
  EXPECT_EQ(random, reference);
  // A one-value range still takes its draw, like every other non-empty range.
  EXPECT_EQ(random.Next(1), 0);
  EXPECT_EQ(random.Next(6, 7), 6);
  // Two plain draws match the two one-value ranges above, so both generators should be at the same
  // point again.
  reference.Next();
  reference.Next();
  EXPECT_EQ(random.NextDouble(), reference.NextDouble());
}

}  // namespace
}  // namespace sky
