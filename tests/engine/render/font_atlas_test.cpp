/*
 * Builds font atlases and checks what text drawing relies on: glyph lookup, line layout, a solid
 * white spot, fonts shared between atlases, error texts and UTF-8 decoding. Build takes a set of
 * options and, when the font cannot be used, returns null and puts the reason in the error string.
 * An atlas holds one value per pixel, and its glyphs point into it with UV rectangles, which the
 * tests scale by the atlas size to get back to pixels.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/render/font_atlas.h"

namespace sky {
namespace {

TEST(FontAtlas, BuildsGlyphsOfTheBoldFontAndLaysOutALine) {
  for (FontAtlasMode mode : {FontAtlasMode::Coverage, FontAtlasMode::Sdf}) {
    SCOPED_TRACE(int(mode));
    FontAtlasOptions o;
    o.mode = mode;
    o.pixelHeight = 32;
    std::string error;
    auto atlas = FontAtlas::Build(o, error);
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->pixels().size(), size_t(atlas->width() * atlas->height()));
    const FontGlyph* a = atlas->Find('A');
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->size.x, 0);
    // Offsets grow downward from the baseline, so a glyph standing on it has a negative y.
    EXPECT_LT(a->offset.y, 0) << "above the baseline";
    EXPECT_NE(atlas->Find(0xE9), nullptr) << "e acute, for French";
    EXPECT_EQ(atlas->Find(0x4E2D), atlas->Find('?')) << "missing codepoints fall back to '?'";
    EXPECT_GT(atlas->ascent(), 0);
    EXPECT_GT(atlas->descent(), 0);

    // Blanks advance without a quad; kerning is part of the width.
    const FontGlyph* one = atlas->Find('1');
    auto quads = atlas->LayoutLine("1 1", {10, 0});
    ASSERT_EQ(quads.size(), 2u);
    const float space = atlas->Find(' ')->advance;
    // Both quads show the glyph '1', so its own offset and the line's start at x 10 cancel out in
    // the difference, leaving the advances and the kerning of the two pairs.
    EXPECT_NEAR(quads[1].min.x - quads[0].min.x,
                one->advance + space + atlas->Kerning('1', ' ') + atlas->Kerning(' ', '1'), 1e-3f);
    EXPECT_NEAR(atlas->MeasureWidth("AV"), atlas->Find('A')->advance + atlas->Find('V')->advance + atlas->Kerning('A', 'V'), 1e-3f);
    // Ink is where the glyph says it is.
    int inked = 0;
    for (int y = int(a->uvMin.y * float(atlas->height())); y < int(a->uvMax.y * float(atlas->height())); ++y)
      for (int x = int(a->uvMin.x * float(atlas->width())); x < int(a->uvMax.x * float(atlas->width())); ++x)
        inked += atlas->pixels()[size_t(y * atlas->width() + x)] > 128;
    EXPECT_GT(inked, 20);
  }
}

TEST(FontAtlas, AWhiteSpotIsPlacedBesideTheGlyphs) {
  FontAtlasOptions o;
  o.pixelHeight = 24;
  o.ranges = {{'A', 'Z'}};
  std::string error;
  auto plain = FontAtlas::Build(o, error);
  o.whiteSpot = 4;
  auto spotted = FontAtlas::Build(o, error);
  ASSERT_TRUE(plain && spotted) << error;
  // A negative x marks an atlas built without a white spot, so callers can test for it before
  // sampling.
  EXPECT_LT(plain->whiteUv().x, 0.0f);
  const glm::vec2 uv = spotted->whiteUv();
  ASSERT_GE(uv.x, 0.0f);
  // The UV names the middle of the spot: with a size of 4 the solid pixels run from two before the
  // centre to one after it, on both axes.
  const int cx = int(uv.x * float(spotted->width())), cy = int(uv.y * float(spotted->height()));
  for (int y = cy - 2; y < cy + 2; ++y)
    for (int x = cx - 2; x < cx + 2; ++x) EXPECT_EQ(spotted->pixels()[size_t(y * spotted->width() + x)], 255);
  // No glyph's rectangle covers the spot.
  for (uint32_t cp = 'A'; cp <= 'Z'; ++cp) {
    const FontGlyph* g = spotted->Find(cp);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(uv.x > g->uvMin.x && uv.x < g->uvMax.x && uv.y > g->uvMin.y && uv.y < g->uvMax.y) << char(cp);
  }
  // Taking the pixels empties the atlas's own buffer, while its width and height stay readable.
  EXPECT_EQ(spotted->TakePixels().size(), size_t(spotted->width() * spotted->height()));
  EXPECT_TRUE(spotted->pixels().empty());
}

TEST(FontAtlas, AtlasesOfOneFileShareOneParsedFont) {
  // Size and character range differ but the font path is left at its default in both, so the path
  // alone decides the sharing.
  FontAtlasOptions big, one;
  big.pixelHeight = 40;
  one.ranges = {{'7', '7'}};
  one.pixelHeight = 12;
  std::string error;
  auto a = FontAtlas::Build(big, error);
  auto b = FontAtlas::Build(one, error);
  ASSERT_NE(a, nullptr) << error;
  ASSERT_NE(b, nullptr) << error;
  EXPECT_EQ(&a->font(), &b->font()) << "the file is read and parsed once";
  EXPECT_EQ(FontAtlas::LoadFont(big.fontPath, error).get(), &a->font());
  FontAtlasOptions regular;
  regular.fontPath = kDefaultFontPath;
  auto c = FontAtlas::Build(regular, error);
  ASSERT_NE(c, nullptr) << error;
  EXPECT_NE(&c->font(), &a->font());
}

TEST(FontAtlas, MissingFontIsReportedWithItsPath) {
  FontAtlasOptions o;
  o.fontPath = "/nonexistent/font.ttf";
  std::string error;
  EXPECT_EQ(FontAtlas::Build(o, error), nullptr);
  EXPECT_EQ(error, "/nonexistent/font.ttf: cannot read the font file");
  // An empty file is no font (and gives the font parser nothing to read past).
  const std::string empty = ::testing::TempDir() + "skyswarm-empty-font.ttf";
  { std::ofstream(empty).flush(); }
  o.fontPath = empty;
  EXPECT_EQ(FontAtlas::Build(o, error), nullptr);
  EXPECT_EQ(error, empty + ": not a TrueType font");
  std::remove(empty.c_str());
}

TEST(FontAtlas, DecodesUtf8) {
  // Bad input costs one U+FFFD and decoding goes on with the next byte that can start a character,
  // so the '(' after a broken lead byte is not swallowed. A good pair such as C3 A9 joins its
  // payload bits: 3 * 64 + 0x29 = 0xE9.
  struct Case {
    std::string text;
    std::vector<uint32_t> codepoints;
  } cases[] = {
      {"A\xC3\xA9", {'A', 0xE9}},
      {"\xE2\x82\xAC!", {0x20AC, '!'}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xC3", {0xFFFD}},          // cut short
      {"\x80x", {0xFFFD, 'x'}},    // stray continuation byte
      {"\xC3(", {0xFFFD, '('}},    // bad continuation
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> got;
    // The loop has no step of its own: DecodeUtf8 moves i past what it read, and must move it even
    // on bad bytes or the loop would not end.
    for (size_t i = 0; i < c.text.size();) got.push_back(DecodeUtf8(c.text, i));
    EXPECT_EQ(got, c.codepoints) << c.text;
  }
}

}  // namespace
}  // namespace sky
