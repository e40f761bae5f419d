/*
 * Samples the noise on a grid and along a line to check its range, repeatability, spread and
 * smoothness.
 */
#include "engine/math/perlin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace sky {
namespace {

TEST(MathPerlin, StaysInUnitRangeVariesAndRepeats) {
  float lo = 1, hi = 0;
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 200; ++j) {
      // The grid covers negative and positive x, and y far from the origin.
      const float x = i * 0.173f - 17.0f, y = j * 0.129f + 1000.0f;
      const float n = PerlinNoise(x, y);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      ASSERT_EQ(n, PerlinNoise(x, y));
      // Tracking the extremes rules out a constant result, which would pass the range checks.
      lo = std::min(lo, n);
      hi = std::max(hi, n);
    }
  }
  EXPECT_LT(lo, 0.3f);
  EXPECT_GT(hi, 0.7f);
}

TEST(MathPerlin, IsContinuous) {
  for (int i = 0; i < 1000; ++i) {
    const float x = i * 0.0371f, y = i * 0.0113f + 3.3f;
    EXPECT_LT(std::fabs(PerlinNoise(x, y) - PerlinNoise(x + 1e-3f, y + 1e-3f)), 0.01f);
  }
}

}  // namespace
}  // namespace sky
