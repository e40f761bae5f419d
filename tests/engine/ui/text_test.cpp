/*
 * Checks how a Text component turns a string into glyph and sprite quads, from wrapping and
 * alignment to markup, effects and load-time errors. The fixture registers one sprite, "coin", and
 * puts a label with a RectTransform into a test world. Layout() sets the box and the label's
 * fields, then returns the computed layout, so tests compare quads in the label's local space. The
 * mesh test goes one step further, to the vertices built from those quads. The last test calls the
 * markup parser directly, without a world.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/text_markup.h"
#include "support/test_world.h"

namespace sky {
namespace {

class UiText : public test::TestWorld {
 protected:
  UiText() {
    // May be null, so the tests that lay out text assert on it first and stop there instead of
    // failing on every measurement.
    font = UiFont::Get(FontStyle::REGULAR);
    coinTexture = std::make_shared<UiTexture>(8, 8);
    auto coin = std::make_shared<Sprite>();
    coin->name = "coin";
    coin->texture = coinTexture;
    // Twice as wide as tall, so that a lost aspect ratio shows up in the icon's width.
    coin->size = {64, 32};
    coin->uv = {0, 0, 0.5f, 0.25f};
    // Markup finds a sprite by its resource id, so the coin has to be registered before a tag can
    // name it.
    assets->AddResource(SpriteId("coin"), typeid(Sprite), coin);
    GameObject* go = Make("Label");
    box = go->AddComponent<RectTransform>();
    label = go->AddComponent<Text>();
  }
  // Lays the label out in a box of `size` centred on its origin.
  TextLayout Layout(const std::string& text, TextAnchor alignment, bool wrap, glm::vec2 size) {
    box->sizeDelta = size;
    label->SetText(text);
    label->alignment = alignment;
    label->wrap = wrap;
    label->fontSize = 40;
    return label->layout();
  }
  RectTransform* box = nullptr;
  const UiFont* font = nullptr;
  std::shared_ptr<UiTexture> coinTexture;
  Text* label = nullptr;
};

TEST_F(UiText, LinesWrapAtSpacesWithinTheWidth) {
  ASSERT_NE(font, nullptr);
  // Given as corner and size: x runs from -150 to 150 and y from -200 to 200, the box that
  // Layout() centres on the origin.
  const UiRect rect{{-150, -200}, {300, 400}};
  const glm::vec2 size = rect.size;
  const std::string text = "the quick brown fox jumps over the lazy dog";
  label->SetText(text);
  label->fontSize = 40;
  // The unwrapped text is more than twice the width of the box, which is why at least three lines
  // are expected below.
  ASSERT_GT(label->preferredWidth(), 600.0f);
  for (TextAnchor a : {TextAnchor::UPPER_LEFT, TextAnchor::MIDDLE_CENTER, TextAnchor::LOWER_RIGHT}) {
    SCOPED_TRACE(EnumName(a));
    const TextLayout l = Layout(text, a, true, size);
    EXPECT_GE(l.lineCount, 3);
    for (float w : l.lineWidths) EXPECT_LE(w, 300.0f);
    // Start inverted, so the first quad replaces both corners and the loop ends with the bounds of
    // the whole text.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const TextQuad& q : l.quads) {
      lo = glm::min(lo, q.min);
      hi = glm::max(hi, q.max);
    }
    EXPECT_GE(lo.x, rect.min.x - 2);
    EXPECT_LE(hi.x, rect.max().x + 2);
    if (a == TextAnchor::UPPER_LEFT) {
      // The margins are looser here because a glyph's quad need not start exactly at the edge of
      // its line.
      EXPECT_NEAR(lo.x, rect.min.x, 6);
      EXPECT_NEAR(hi.y, rect.max().y, 12);
    } else if (a == TextAnchor::LOWER_RIGHT) {
      EXPECT_NEAR(hi.x, rect.max().x, 6);
      EXPECT_NEAR(lo.y, rect.min.y, 12);
    } else {
      // Only the vertical centre is checked for the middle anchor; the horizontal extent is
      // covered by the two bounds above.
      EXPECT_NEAR((lo.y + hi.y) * 0.5f, rect.center().y, 12);
    }
  }
  // Without wrapping the words stay on one line; a line break still breaks.
  EXPECT_EQ(Layout(text, TextAnchor::UPPER_LEFT, false, size).lineCount, 1);
  EXPECT_EQ(Layout("one\ntwo", TextAnchor::UPPER_LEFT, false, size).lineCount, 2);
  // A word longer than the line breaks inside.
  const TextLayout longWord = Layout("mmmmmmmmmmmmmmmmmmmm", TextAnchor::UPPER_LEFT, true, size);
  EXPECT_GE(longWord.lineCount, 2);
  for (float w : longWord.lineWidths) EXPECT_LE(w, 300.0f);
}

TEST_F(UiText, InlineSpritesAreAsTallAsTheFontAndKeepTheirAspect) {
  ASSERT_NE(font, nullptr);
  const TextLayout l = Layout("25<sprite name=coin> x", TextAnchor::MIDDLE_LEFT, false, {800, 100});
  const TextQuad* icon = nullptr;
  float digitsRight = -1e9f;
  for (const TextQuad& q : l.quads) {
    // Relies on quads coming in text order: glyphs before the icon count as digits, and the "x"
    // after it must not move digitsRight.
    if (q.isSprite) icon = &q;
    else if (!icon) digitsRight = std::max(digitsRight, q.max.x);
  }
  ASSERT_NE(icon, nullptr);
  // The icon takes the font size, 40, as its height; 64 x 32 scaled to that height gives a width
  // of 40 * 64 / 32 = 80.
  EXPECT_NEAR(icon->max.y - icon->min.y, 40.0f, 1e-3f);
  EXPECT_NEAR(icon->max.x - icon->min.x, 80.0f, 1e-3f);
  EXPECT_GE(icon->min.x, digitsRight - 1);
  EXPECT_EQ(icon->texture, coinTexture.get());
  EXPECT_EQ(icon->uv, glm::vec4(0, 0, 0.5f, 0.25f));
  // The space adds no quad.
  EXPECT_EQ(l.quads.size(), 4u);  // 2, 5, the coin, x

  // Shown as plain text when markup is off.
  label->richText = false;
  // The tag's own characters now become glyphs, 20 without the spaces. The text is not set again,
  // so layout() has to notice the changed flag by itself.
  EXPECT_GT(label->layout().quads.size(), 10u);
}

TEST_F(UiText, AnUnknownSpriteSetAtRunTimeIsLeftOutWithAWarning) {
  ASSERT_NE(font, nullptr);
  const TextLayout l = Layout("1<sprite name=gem>", TextAnchor::MIDDLE_LEFT, false, {800, 100});
  // Only the digit is left; the unknown sprite gets no placeholder quad.
  EXPECT_EQ(l.quads.size(), 1u);
  EXPECT_TRUE(log.Contains("Text \"Label\": unknown sprite \"gem\""));
}

TEST_F(UiText, OutlinesAndShadowsDrawCopiesBehindTheText) {
  ASSERT_NE(font, nullptr);
  label->SetText("Hi<sprite name=coin>");
  label->color = Color(1, 1, 1, 0.5f);
  label->effectColor = Color(0, 0, 0, 1);
  struct Case {
    TextEffect effect;
    size_t quads;
  };
  // "Hi" gives two glyph quads and the coin one. A shadow adds one copy of each glyph, 3 + 2 = 5,
  // and an outline eight, 3 + 8 * 2 = 19. The sprite is not copied.
  for (const Case& c : {Case{TextEffect::NONE, 3}, Case{TextEffect::SHADOW, 5}, Case{TextEffect::OUTLINE, 19}}) {
    SCOPED_TRACE(EnumName(c.effect));
    label->effect = c.effect;
    UiMesh mesh;
    label->PopulateMesh(mesh, UiRect{{0, 0}, {800, 100}});
    ASSERT_EQ(mesh.vertices.size(), c.quads * 4);
    EXPECT_EQ(mesh.vertices.back().color, Color(1, 1, 1, 0.5f));  // the icon, last, keeps its colours
    if (c.effect != TextEffect::NONE) {
      // Copies come first in the mesh and so are drawn behind. Their alpha is the effect's times
      // the label's: 1 * 0.5.
      EXPECT_EQ(mesh.vertices.front().color, Color(0, 0, 0, 0.5f));
    }
  }
}

TEST_F(UiText, MarkupIsCheckedWhenTheTextIsLoaded) {
  struct Case {
    const char* text;
    const char* error;  // null: loads
  };
  // Text that loads keeps its markup verbatim, placeholders and tags such as <b> included. A bad
  // sprite tag makes the whole tree fail, with an error that names the file and the JSON path of
  // the text.
  const Case cases[] = {
      {"{0}<sprite name=coin>", nullptr},
      {"<sprite name=\"coin\"/> and <b>", nullptr},
      {"Cost: 3<sprite name=gem>",
       "templates/shop.json /children/0/components/0/text: unknown sprite \"gem\" in <sprite name=gem> (no resource "
       "\"sprites/gem\")"},
      {"<sprite coin>",
       "templates/shop.json /children/0/components/0/text: malformed sprite tag at character 0 (expected <sprite "
       "name=X>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    nlohmann::json doc = {{"name", "Shop"},
                          {"children", {{{"name", "Price"}, {"components", {{{"$type", "Text"}, {"text", c.text}}}}}}}};
    // Errors pile up in the database from case to case, so each failure is measured against the
    // count before it.
    const size_t before = assets->errors().size();
    GameObject* root = assets->LoadTreeFromText("templates/shop", doc.dump());
    if (!c.error) {
      ASSERT_NE(root, nullptr) << assets->ErrorReport();
      EXPECT_EQ(root->transform().Find("Price")->gameObject().GetComponent<Text>()->text(), c.text);
    } else {
      EXPECT_EQ(root, nullptr);
      ASSERT_EQ(assets->errors().size(), before + 1);
      EXPECT_EQ(assets->errors().back().ToString(), c.error);
    }
  }
}

TEST(UiMarkup, SplitsTextAndSpriteTags) {
  // A lone "<" stays part of the text, while a tag may have extra spaces around its parts and
  // quotes around a name that contains a space.
  const std::vector<MarkupPiece> pieces = ParseMarkup("a<sprite name=x>b < c<sprite  name = 'y z' >");
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].text, "a");
  EXPECT_TRUE(pieces[1].isSprite);
  EXPECT_EQ(pieces[1].text, "x");
  EXPECT_EQ(pieces[2].text, "b < c");
  EXPECT_EQ(pieces[3].text, "y z");
  std::vector<std::string> errors;
  // A malformed tag is reported and kept as literal text, joined with what follows it into a
  // single piece.
  const auto broken = ParseMarkup("<sprite name=>!", &errors);
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(broken[0].text, "<sprite name=>!");
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace sky
