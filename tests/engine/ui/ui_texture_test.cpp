/*
 * Checks the CPU side of UiTexture: when its pixels are made, dropped and made again, and how each
 * format is read. A texture can get its pixels from a painter callback, which runs on demand, or
 * from bytes given up front. Counting the painter's calls shows when a copy is reused and when it
 * is rebuilt. HalveImage is tested apart, on raw byte arrays.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_texture.h"

namespace sky {
namespace {

TEST(UiTexture, APaintedTextureIsMadeOnFirstUseAndAgainAfterARelease) {
  int paints = 0;
  UiTexture t(2, 1, UiTextureFormat::Rgba8, [&] {
    ++paints;
    return std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128};
  });
  EXPECT_FALSE(t.hasPixels());
  EXPECT_EQ(paints, 0);
  // The first read runs the painter; pixel 1 is bytes 4 to 7.
  EXPECT_EQ(t.Pixel(1, 0), glm::vec4(0, 0, 1, 128.0f / 255.0f));
  EXPECT_EQ(t.pixels().size(), 8u);
  EXPECT_EQ(paints, 1) << "painted once while the copy is kept";
  t.ReleasePixels();
  EXPECT_FALSE(t.hasPixels());
  EXPECT_EQ(t.Pixel(0, 0), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(paints, 2);
}

TEST(UiTexture, PixelsSetByHandAreKeptThroughARelease) {
  UiTexture plain(2, 2);
  plain.SetPixel(1, 1, kGreen);
  // With no painter to bring the edit back, the release must leave the pixels in place.
  plain.ReleasePixels();
  EXPECT_EQ(plain.Pixel(1, 1), glm::vec4(0, 1, 0, 1));

  UiTexture painted(1, 1, UiTextureFormat::Rgba8, [] { return std::vector<uint8_t>{9, 9, 9, 9}; });
  painted.SetPixel(0, 0, kWhite);
  painted.ReleasePixels();
  EXPECT_EQ(painted.Pixel(0, 0), glm::vec4(1)) << "no longer the painter's picture";
}

TEST(UiTexture, OneChannelPixelsReadAsWhiteInkOfThatAlpha) {
  UiTexture t(2, 1, UiTextureFormat::Alpha8, std::vector<uint8_t>{0, 51});
  EXPECT_EQ(t.bytesPerPixel(), 1);
  // 51 / 255 = 0.2.
  EXPECT_EQ(t.Pixel(1, 0), glm::vec4(1, 1, 1, 0.2f));
  t.SetPixel(0, 0, Color(0.3f, 0.3f, 0.3f, 1.0f));
  EXPECT_EQ(t.pixels()[0], 255) << "only the alpha is kept";
  EXPECT_EQ(t.Pixel(5, 0), glm::vec4(0)) << "outside";
}

TEST(UiTexture, PixelsOfTheWrongSizeGiveABlankTexture) {
  // A 2 x 2 Rgba8 texture needs 16 bytes; given 3, it becomes 16 zeros. The painter below returns
  // 100 bytes where 4 are needed.
  UiTexture given(2, 2, UiTextureFormat::Rgba8, std::vector<uint8_t>(3, 255));
  EXPECT_EQ(given.pixels(), std::vector<uint8_t>(16, 0));
  UiTexture painted(2, 2, UiTextureFormat::Alpha8, [] { return std::vector<uint8_t>(100, 255); });
  EXPECT_EQ(painted.pixels(), std::vector<uint8_t>(4, 0));
}

TEST(UiTexture, HalvingAveragesTwoByTwoBlocksAndKeepsOddEdges) {
  struct Case {
    const char* name;
    int width, height, channels;
    std::vector<uint8_t> pixels;
    int halfWidth, halfHeight;
    std::vector<uint8_t> half;
  };
  // Sizes are halved rounding down, but not below 1. In "odd width" the 90s lie outside the only
  // full block and do not count. In "one column" pairs are averaged downwards: 0 and 100 give 50.
  const Case cases[] = {
      {"square", 2, 2, 1, {0, 255, 255, 255}, 1, 1, {191}},  // 765 / 4 = 191.25
      {"rounds to nearest", 2, 2, 1, {0, 0, 1, 1}, 1, 1, {1}},  // 0.5 goes up
      {"four channels apart", 2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 0}, 1, 1, {128, 0, 128, 128}},
      {"odd width", 3, 2, 1, {10, 10, 90, 10, 10, 90}, 1, 1, {10}},
      {"one column", 1, 4, 1, {0, 100, 200, 200}, 1, 2, {50, 200}},
      {"too few pixels", 2, 2, 1, {1}, 1, 1, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int w = 0, h = 0;
    EXPECT_EQ(HalveImage(c.pixels, c.width, c.height, c.channels, w, h), c.half);
    EXPECT_EQ(w, c.halfWidth);
    EXPECT_EQ(h, c.halfHeight);
  }
}

}  // namespace
}  // namespace sky
