/*
 * Checks the global random source: bounds, even spread and repeatability. Its state is shared by
 * all static calls, so each draw moves the sequence on for the next one. The statistical tests run
 * from a fixed seed with wide margins, which makes their outcome repeatable.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <glm/geometric.hpp>

#include "engine/math/pcg32.h"

namespace sky {
namespace {

// Reseeds before every test, because the static generator would otherwise carry its state over and
// make results depend on test order.
class MathRandom : public testing::Test {
 protected:
  void SetUp() override { Random::InitState(1234); }
};

TEST_F(MathRandom, ValueStaysInTheUnitRange) {
  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  EXPECT_NEAR(sum / 100000, 0.5, 0.005);
}

TEST(MathRandomBits, UnitMappingReachesBothEndsAndStaysOrdered) {
  EXPECT_EQ(UnitFloatInclusive(0u), 0.0f);
  EXPECT_EQ(UnitFloatInclusive(0xFFFFFFFFu), 1.0f);
  EXPECT_LT(UnitFloatInclusive(0xFFFFFEFFu), 1.0f);
  EXPECT_GT(UnitFloatInclusive(0x100u), 0.0f);
  // A direct conversion to float rounds 0x7FFFFFFF up to 0x80000000, which would make these two
  // equal.
  EXPECT_LT(UnitFloatInclusive(0x7FFFFFFFu), UnitFloatInclusive(0x80000000u));
}

TEST_F(MathRandom, IntRangeExcludesTheUpperBoundAndCoversTheRest) {
  std::array<int, 5> counts{};
  for (int i = 0; i < 50000; ++i) {
    const int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    // The offset of 2 maps values -2 to 2 onto slots 0 to 4.
    ++counts[v + 2];
  }
  for (const int c : counts) EXPECT_NEAR(c, 10000, 500);
  EXPECT_EQ(Random::Range(7, 7), 7);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(Random::Range(9, 3), 9);
  for (int i = 0; i < 1000; ++i) {
    // The width of this range, 2^32 - 1, does not fit in an int, so a signed subtraction would
    // overflow.
    const int v = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_LT(v, std::numeric_limits<int>::max());
  }
}

TEST_F(MathRandom, FloatRangeStaysWithinBoundsInEitherOrder) {
  // Near 1e6 floats are 0.0625 apart, so rounding can easily push a result onto or past a bound.
  const std::pair<float, float> cases[] = {{0.1f, 0.3f}, {5, -5}, {1e6f, 1e6f + 1}, {2, 2}};
  for (const auto& [a, b] : cases) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    for (int i = 0; i < 20000; ++i) {
      const float v = Random::Range(a, b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
}

TEST_F(MathRandom, GeometricDrawsAreUniformOverTheirShapes) {
  constexpr int kDraws = 40000;
  double circleR2 = 0, ballR2 = 0;
  glm::dvec3 sphereMean(0);
  for (int i = 0; i < kDraws; ++i) {
    const glm::vec2 c = Random::InsideUnitCircle();
    const glm::vec3 b = Random::InsideUnitSphere();
    const glm::vec3 s = Random::OnUnitSphere();
    ASSERT_LE(glm::length(c), 1.0f + 1e-6f);
    ASSERT_LE(glm::length(b), 1.0f + 1e-6f);
    ASSERT_NEAR(glm::length(s), 1.0f, 1e-5f);
    // The mean of r^2 exposes bunching at the centre: a radius drawn evenly would average 1/3, and
    // still pass the length checks.
    circleR2 += glm::dot(c, c);
    ballR2 += glm::dot(b, b);
    sphereMean += glm::dvec3(s);
  }
  // Uniform densities: E[r^2] is 1/2 over a disk and 3/5 over a ball; a sphere averages to 0.
  EXPECT_NEAR(circleR2 / kDraws, 0.5, 0.01);
  EXPECT_NEAR(ballR2 / kDraws, 0.6, 0.01);
  EXPECT_LT(glm::length(sphereMean / double(kDraws)), 0.02);
}

TEST_F(MathRandom, InitStateRepeatsTheSequence) {
  Random::InitState(99);
  // Braced initializers run left to right, so the order of these draws is fixed and can be
  // replayed below.
  const float first[] = {Random::Value(), Random::Value(), Random::Range(0.0f, 10.0f)};
  const int firstInt = Random::Range(0, 1000000);
  Random::InitState(99);
  EXPECT_EQ(Random::Value(), first[0]);
  EXPECT_EQ(Random::Value(), first[1]);
  EXPECT_EQ(Random::Range(0.0f, 10.0f), first[2]);
  EXPECT_EQ(Random::Range(0, 1000000), firstInt);
}

}  // namespace
}  // namespace sky
