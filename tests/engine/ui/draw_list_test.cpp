/*
 * Sets up small UI scenes, runs one frame and checks the vertices and batches that BuildUiDrawList
 * makes from them. The fixture owns one sprite and its atlas, so the pictures in a test can share
 * a texture and therefore a batch. Draw() has to be called again after a scene change, because the
 * list it returns is a snapshot.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_texture.h"
#include "ui_scene.h"

namespace sky {
namespace {

using test::UiScene;

class UiDrawing : public UiScene {
 protected:
  UiDrawing() {
    atlas = std::make_shared<UiTexture>(64, 64);
    // This lies outside the sprite's own uv range of 0.5 to 1, so a vertex of a flat picture can
    // be told from one that shows the sprite.
    atlas->whiteUv = {0.01f, 0.01f};
    sprite.texture = atlas;
    sprite.size = {32, 32};
    sprite.uv = {0.5f, 0.5f, 1, 1};
  }
  // A null sprite gives a flat picture that shows only its colour. The image keeps a bare pointer,
  // so the sprite must live as long as the image is drawn.
  Image* Picture(const std::string& name, glm::vec2 at, const Sprite* s, Transform* parent = nullptr) {
    Image* image = Element(name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {100, 100}, parent)->gameObject().AddComponent<Image>();
    image->sprite = s;
    return image;
  }
  UiDrawList Draw() {
    StepFrames(1);
    UiDrawList list;
    BuildUiDrawList(*world, list);
    return list;
  }
  std::shared_ptr<UiTexture> atlas;
  Sprite sprite;
};

TEST_F(UiDrawing, QuadsLandOnTheScreenInHierarchyOrder) {
  SetScreen({540, 960});
  Image* a = Picture("A", {0, 0}, &sprite);
  Picture("B", {200, 0}, &sprite, &a->transform());
  UiDrawList list = Draw();
  ASSERT_EQ(list.vertices.size(), 8u);
  // Half-size screen: the 100-unit picture at the centre covers 50 pixels around (270, 480).
  EXPECT_EQ(list.vertices[0].position, glm::vec2(245, 455));
  EXPECT_EQ(list.vertices[2].position, glm::vec2(295, 505));
  // 200 units to the right become 100 pixels at half scale: 270 + 100 - 25 = 345.
  EXPECT_EQ(list.vertices[4].position, glm::vec2(345, 455));  // the child, after its parent
  EXPECT_EQ(list.vertices[2].uv, glm::vec2(1, 1));
}

TEST_F(UiDrawing, PicturesOfOneAtlasShareABatchAndFlatColoursJoinIt) {
  Picture("A", {0, 0}, &sprite);
  Picture("Flat", {100, 0}, nullptr)->color = kRed;
  Picture("B", {200, 0}, &sprite);
  UiDrawList list = Draw();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture, atlas.get());
  // Three quads of six indices each; vertex 4 below is the first one of the second quad, the flat
  // picture.
  EXPECT_EQ(list.batches[0].indexCount, 18u);
  EXPECT_EQ(list.vertices[4].uv, atlas->whiteUv);
  EXPECT_EQ(list.vertices[4].color, kRed);

  // Text draws from the font atlas: a batch of its own between the pictures.
  RectTransform* label = Element("Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {400, 100});
  label->gameObject().AddComponent<Text>()->SetText("Go");
  // Order is now A, Label, Flat, B. The label splits the run, so Flat and B need a second atlas
  // batch after the text.
  label->transform().SetSiblingIndex(1);
  list = Draw();
  ASSERT_EQ(list.batches.size(), 3u);
  EXPECT_NE(list.batches[1].texture, atlas.get());
}

TEST_F(UiDrawing, GroupsFadeTheirSubtreeAndHiddenPartsDrawNothing) {
  RectTransform* panel = Element("Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  CanvasGroup* group = panel->gameObject().AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  CanvasGroup* inner = Element("Inner", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &panel->transform())
                           ->gameObject().AddComponent<CanvasGroup>();
  inner->alpha = 0.5f;
  Image* image = Picture("Picture", {0, 0}, &sprite, &inner->transform());
  image->color = Color(1, 1, 1, 0.8f);
  UiDrawList list = Draw();
  ASSERT_EQ(list.vertices.size(), 4u);
  // The image's alpha is multiplied by both groups: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_NEAR(list.vertices[0].color.a, 0.2f, 1e-6f);

  image->SetEnabled(false);
  EXPECT_TRUE(Draw().vertices.empty());
  image->SetEnabled(true);
  group->alpha = 0;
  EXPECT_TRUE(Draw().vertices.empty());
  // With the outer group opaque again, only the inactive object can be what empties the list.
  group->alpha = 1;
  inner->gameObject().SetActive(false);
  EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(UiDrawing, APressedButtonIsTintedWithoutTouchingItsColour) {
  Button* b = MakeButton("Button", {0, 0}, {200, 200});
  auto* image = b->gameObject().GetComponent<Image>();
  image->color = Color(1, 0.5f, 1, 1);
  Down(Screen({0, 0}));
  UiDrawList list = Draw();
  ASSERT_FALSE(list.vertices.empty());
  EXPECT_NEAR(list.vertices[0].color.g, 0.5f * b->pressedColor.g, 1e-6f);
  EXPECT_EQ(image->color, Color(1, 0.5f, 1, 1));
  Up(Screen({0, 0}));
  b->interactable = false;
  list = Draw();
  // The image's own alpha is 1, so the product with the tint is the tint's alpha itself.
  EXPECT_NEAR(list.vertices[0].color.a, b->disabledColor.a, 1e-6f);
}

}  // namespace
}  // namespace sky
