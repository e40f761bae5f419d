/*
 * Writes JSON sprite sheets to a temporary folder, loads them through AssetDatabase with
 * SpriteSheetLoader, and checks the resulting sprites, atlas pixels or error report. SheetFolder
 * does the writing and loading in its constructor and deletes the folder at the end, so sprites
 * and textures taken from its database are used only while it is in scope. Pixels are read through
 * the sprite's uv, which ties the placement in the atlas to what was painted there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <unistd.h>

#include "engine/assets/asset_database.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_loader.h"
#include "support/test_world.h"

namespace sky {
namespace {
namespace fs = std::filesystem;

// An assets folder of sprite sheets written for one test.
class SheetFolder {
 public:
  using Sheets = std::map<std::string, std::string>;
  explicit SheetFolder(const Sheets& sheets) {
    static int counter = 0;
    // The process id keeps test processes running side by side apart, and the counter keeps
    // folders within one process apart.
    root_ = fs::temp_directory_path() / ("skyswarm_ui_sprites_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(root_ / "sprites");
    // The stream is a temporary that closes at the end of the statement, so each file is complete
    // on disk before LoadAll reads it.
    for (const auto& [name, text] : sheets) std::ofstream(root_ / "sprites" / (name + ".json")) << text;
    test::RegisterAllTypesOnce();
    db = std::make_unique<AssetDatabase>(root_.string());
    // The loader has to be in place before LoadAll, or nothing would handle the sheets.
    db->AddLoader(std::make_unique<SpriteSheetLoader>());
    // Kept for the test to judge instead of asserted here, since some tests expect loading to
    // fail.
    loaded = db->LoadAll();
  }
  ~SheetFolder() {
    // The database goes before the files it was loaded from.
    db.reset();
    std::error_code ec;
    // The overload with an error code reports a failed removal without throwing, which matters
    // inside a destructor.
    fs::remove_all(root_, ec);
  }
  // Must build the same path as the constructor, because tests search the error report for it.
  std::string Path(const std::string& sheet) const { return (root_ / "sprites" / (sheet + ".json")).string(); }

  std::unique_ptr<AssetDatabase> db;
  bool loaded = false;

 private:
  fs::path root_;
};

// A pixel of a sprite, in the sprite's own pixels (y up).
Color PixelOf(const Sprite& s, int x, int y) {
  // The conversion to int cuts off the fraction, so adding 0.5 rounds to the nearest pixel. A
  // product of 31.9999 gives 32; without the addition it would give 31 and every read would be one
  // pixel off.
  const glm::ivec2 origin(glm::vec2(s.uv.x, s.uv.y) * glm::vec2(s.texture->width(), s.texture->height()) + 0.5f);
  return s.texture->Pixel(origin.x + x, origin.y + y);
}

void ExpectColor(const Color& actual, const Color& expected, float tolerance = 0.02f) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
}

TEST(UiSpriteSheet, ASheetIsDrawnIntoOneAtlas) {
  SheetFolder folder(SheetFolder::Sheets{{"hud", R"({
    "dot":   {"shape": "CIRCLE", "size": [32, 32], "color": "#FF0000"},
    "panel": {"shape": "ROUNDED_RECT", "size": [64, 48], "radius": 12, "border": 4, "borderColor": "#000000"},
    "star":  {"shape": "GLYPH_BADGE", "size": [64, 64], "glyph": "★", "glyphColor": "#FFFF00", "color": "#0000FF"},
    "gauge": {"shape": "RING", "size": [64, 64], "thickness": 8, "arc": 270}
  })"}});
  ASSERT_TRUE(folder.loaded) << folder.db->ErrorReport();
  const Sprite* dot = folder.db->Resource<Sprite>("sprites/dot");
  const Sprite* panel = folder.db->Resource<Sprite>("sprites/panel");
  const Sprite* star = folder.db->Resource<Sprite>("sprites/star");
  const Sprite* gauge = folder.db->Resource<Sprite>("sprites/gauge");
  ASSERT_TRUE(dot && panel && star && gauge);
  EXPECT_EQ(dot->texture, gauge->texture);
  EXPECT_EQ(panel->size, glm::vec2(64, 48));
  EXPECT_GE(dot->texture->whiteUv.x, 0.0f);
  ExpectColor(dot->texture->Pixel(int(dot->texture->whiteUv.x * float(dot->texture->width())),
                                  int(dot->texture->whiteUv.y * float(dot->texture->height()))),
              kWhite);

  ExpectColor(PixelOf(*dot, 16, 16), kRed);
  // The corner of the square lies outside the circle and stays fully transparent.
  EXPECT_EQ(PixelOf(*dot, 0, 0).a, 0.0f);
  ExpectColor(PixelOf(*panel, 32, 24), kWhite);  // inside
  // Column 3 is the last one inside the border of 4 pixels.
  ExpectColor(PixelOf(*panel, 3, 24), kBlack);   // the border
  // The corner arc has its centre at (12, 12) and a radius of 12; this pixel is about 15 away from
  // that centre.
  EXPECT_EQ(PixelOf(*panel, 1, 1).a, 0.0f);      // outside the rounded corner
  EXPECT_GE(panel->border.x, 12.0f);             // slicing keeps the corners whole
  ExpectColor(PixelOf(*star, 32, 32), kYellow, 0.1f);
  ExpectColor(PixelOf(*star, 4, 32), kBlue);
  EXPECT_EQ(PixelOf(*star, 2, 2).a, 0.0f);
  // The ring covers distances 24 to 32 from the centre at (32, 32), and row 59 is about 27 away.
  // Row 4 below is as far out, so only the missing 90 degrees of the arc can leave it empty.
  EXPECT_GT(PixelOf(*gauge, 32, 59).a, 0.9f);  // the ring at the top
  EXPECT_EQ(PixelOf(*gauge, 32, 32).a, 0.0f);  // the hole
  EXPECT_EQ(PixelOf(*gauge, 32, 4).a, 0.0f);   // the gauge's opening at the bottom
  EXPECT_GT(PixelOf(*gauge, 4, 32).a, 0.9f);
}

TEST(UiSpriteSheet, AnAtlasIsDrawnOnFirstUseAndAgainAfterItsPixelsGo) {
  SheetFolder folder(SheetFolder::Sheets{{"hud", R"({
    "dot":  {"shape": "CIRCLE", "size": [32, 32], "color": "#FF0000"},
    "star": {"shape": "GLYPH_BADGE", "size": [64, 64], "glyph": "★", "glyphColor": "#FFFF00", "color": "#0000FF"}
  })"}});
  ASSERT_TRUE(folder.loaded) << folder.db->ErrorReport();
  const Sprite* dot = folder.db->Resource<Sprite>("sprites/dot");
  const Sprite* star = folder.db->Resource<Sprite>("sprites/star");
  ASSERT_TRUE(dot && star);
  const UiTexture& atlas = *dot->texture;
  EXPECT_FALSE(atlas.hasPixels()) << "loading places the sprites without drawing them";
  EXPECT_EQ(star->size, glm::vec2(64, 64));
  // Asking for the pixels is what paints the atlas. The vector is a copy, so it outlives the
  // release below and can be compared with the second painting.
  const std::vector<uint8_t> first = atlas.pixels();
  ASSERT_EQ(first.size(), size_t(atlas.width()) * size_t(atlas.height()) * 4);
  ExpectColor(PixelOf(*dot, 16, 16), kRed);
  atlas.ReleasePixels();  // as after an upload
  EXPECT_FALSE(atlas.hasPixels());
  EXPECT_EQ(atlas.pixels(), first) << "painted again the same";
}

TEST(UiSpriteSheet, BadDescriptionsAreReportedWithTheirPointer) {
  struct Case {
    const char* sheet;
    // The text expected after the sheet's path. The U+E000 case stops after the pointer, so it
    // checks the place of the error and leaves the wording open.
    const char* pointerAndMessage;
  };
  const Case cases[] = {
      {R"({"coin": {"shape": "STAR"}})", "/coin/shape: unknown SpriteShape \"STAR\""},
      {R"({"coin": {"shape": "GLYPH_BADGE", "glyph": "ab"}})",
       "/coin/glyph: expected one character or \"U+\" and hex digits, got \"ab\""},
      {R"({"coin": {"shape": "GLYPH_BADGE", "glyph": "U+E000"}})", "/coin/glyph: "},
      {R"({"coin": {"size": [2, 64]}})", "/coin/size: expected a size between 4 and 1024 pixels on each side"},
      {R"({"big coin": {}})", "/big coin: sprite names may only hold letters, digits, '_', '-' and '.'"},
      {R"({"coin": {"radius": "round"}})", "/coin/radius: expected a number, got \"round\""},
      {R"(["coin"])", "/: expected an object of sprite names to sprite descriptions, got a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    // A new folder and database for each case, so a report holds only that case's errors.
    SheetFolder folder(SheetFolder::Sheets{{"bad", c.sheet}});
    EXPECT_FALSE(folder.loaded);
    const std::string report = folder.db->ErrorReport();
    EXPECT_NE(report.find(folder.Path("bad") + " " + c.pointerAndMessage), std::string::npos) << report;
  }
}

TEST(UiSpriteSheet, ASpriteNameIsDefinedOnce) {
  // Both sheets define coin, and the clash is reported against b, naming a as the first owner.
  SheetFolder folder(SheetFolder::Sheets{{"a", R"({"coin": {}})"}, {"b", R"({"coin": {}, "gem": {}})"}});
  EXPECT_FALSE(folder.loaded);
  EXPECT_NE(folder.db->ErrorReport().find(folder.Path("b") + " /coin: sprite \"coin\" is already defined in sprites/a"),
            std::string::npos)
      << folder.db->ErrorReport();
  // The clash costs only the second coin: the other sprite of the same sheet is still available,
  // although loading as a whole counts as failed.
  EXPECT_NE(folder.db->Resource<Sprite>("sprites/gem"), nullptr);
}

}  // namespace
}  // namespace sky
