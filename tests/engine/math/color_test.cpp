/*
 * Checks that hex colour text is parsed strictly and that colour blending stays between its two
 * ends.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(MathColor, ParsesHexWithOrWithoutAlpha) {
  const auto opaque = ColorFromHex("#FF8000");
  ASSERT_TRUE(opaque.has_value());
  // 0x80 is 128, so the channel is 128 / 255 and not 0.5.
  EXPECT_EQ(*opaque, ColorRGBA(1, 128 / 255.0f, 0, 1));
  const auto translucent = ColorFromHex("#00ff0080");
  ASSERT_TRUE(translucent.has_value());
  EXPECT_EQ(*translucent, ColorRGBA(0, 1, 0, 128 / 255.0f));
}

TEST(MathColor, RejectsMalformedHex) {
  // Covers a missing #, wrong digit counts, non-hex letters and a space inside a string of valid
  // length.
  for (const char* bad : {"", "#", "FF8000", "#FF800", "#FF80000", "#GG8000", "#FF8000FF00", "FF8000FF", "#ff80 0"}) {
    EXPECT_FALSE(ColorFromHex(bad).has_value()) << bad;
  }
}

TEST(MathColor, LerpColorClampsItsFactor) {
  EXPECT_EQ(LerpColor(kBlack, kWhite, 0.5f), ColorRGBA(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(LerpColor(kRed, kClear, 2), kClear);
  EXPECT_EQ(LerpColor(kRed, kClear, -1), kRed);
}

}  // namespace
}  // namespace sky
