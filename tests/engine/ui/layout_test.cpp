/*
 * Checks how canvases scale to the screen and how RectTransforms turn anchors, pivot, offset and
 * size into positions. Expected values follow from a reference size of 1080 by 1920, which puts
 * the canvas centre at (540, 960) on a screen of that size. Layout runs as part of a frame, so
 * tests change fields, call StepFrames and then read the result; the calls expected to act at once
 * are read without a frame. Local positions count from the parent's pivot, world positions from
 * the screen's lower-left corner.
 */
#include <gtest/gtest.h>

#include "ui_scene.h"

namespace sky {
namespace {

using test::UiScene;

class UiLayout : public UiScene {};

TEST_F(UiLayout, ScaleFactorFollowsTheScreenAndTheMode) {
  struct Case {
    glm::ivec2 screen;
    CanvasScaleMode mode;
    float match;
    float scale;
    glm::vec2 size;
  };
  // The scale comes from the ratios of width to 1080 and height to 1920, and the canvas size is
  // the screen divided by it. SHRINK takes the smaller ratio and EXPAND the larger: 1080x2340
  // gives 1 and 1.21875. Matching blends them as powers, so for ratios 2 and 1 a match of 0.5
  // gives the square root of 2, not 1.5.
  const Case cases[] = {
      {{1080, 1920}, CanvasScaleMode::SHRINK, 0, 1.0f, {1080, 1920}},
      {{540, 960}, CanvasScaleMode::SHRINK, 0, 0.5f, {1080, 1920}},
      {{1080, 2340}, CanvasScaleMode::SHRINK, 0, 1.0f, {1080, 2340}},
      {{1920, 1080}, CanvasScaleMode::SHRINK, 0, 0.5625f, {3413.33f, 1920}},
      {{1080, 2340}, CanvasScaleMode::EXPAND, 0, 1.21875f, {886.15f, 1920}},
      {{2160, 1920}, CanvasScaleMode::MATCH_WIDTH_OR_HEIGHT, 0, 2.0f, {1080, 960}},
      {{2160, 1920}, CanvasScaleMode::MATCH_WIDTH_OR_HEIGHT, 1, 1.0f, {2160, 1920}},
      {{2160, 3840}, CanvasScaleMode::MATCH_WIDTH_OR_HEIGHT, 0.5f, 2.0f, {1080, 1920}},
      {{2160, 1920}, CanvasScaleMode::MATCH_WIDTH_OR_HEIGHT, 0.5f, 1.41421f, {1527.35f, 1357.65f}},
  };
  for (const Case& c : cases) {
    SetScreen(c.screen);
    canvas->scaleMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " " << EnumName(c.mode) << " " << c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->size().x, c.size.x, 0.05f);
    EXPECT_NEAR(canvas->size().y, c.size.y, 0.05f);
  }
}

TEST_F(UiLayout, AnchorsKeepWidgetsInTheirCornersOnEveryScreen) {
  // A badge pinned 20 units inside the top-right corner, a bar stretched along the bottom.
  RectTransform* badge = Element("Badge", {1, 1}, {1, 1}, {-20, -20}, {100, 60});
  // With the pivot in the badge's own upper-right corner, the offset of -20 places that corner.
  // The far sides then lie 20 + 100 = 120 and 20 + 60 = 80 units in.
  badge->pivot = {1, 1};
  // On a stretched axis the size is added to the anchored span: -40 leaves 20 units free at each
  // end. Centred 30 units up with a height of 60, the bar reaches from 0 to 60.
  RectTransform* bar = Element("Bar", {0, 0}, {1, 0}, {0, 30}, {-40, 60});
  struct Case {
    glm::ivec2 screen;
    float k;
  };
  for (const Case& c : {Case{{540, 960}, 0.5f}, Case{{1080, 2340}, 1.0f}, Case{{1080, 1920}, 1.0f}}) {
    SetScreen(c.screen);
    StepFrames(1);
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    const glm::vec2 screen(c.screen);
    glm::vec3 corners[4];
    badge->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, screen.x - 20 * c.k, 1e-3f);  // upper-right
    EXPECT_NEAR(corners[2].y, screen.y - 20 * c.k, 1e-3f);
    EXPECT_NEAR(corners[0].x, screen.x - 120 * c.k, 1e-3f);  // lower-left
    EXPECT_NEAR(corners[0].y, screen.y - 80 * c.k, 1e-3f);
    bar->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 20 * c.k, 1e-3f);
    EXPECT_NEAR(corners[2].x, screen.x - 20 * c.k, 1e-3f);
    EXPECT_NEAR(corners[0].y, 0.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 60 * c.k, 1e-3f);
  }
}

// A canvas is a root unless another canvas sits anywhere above it, even one switched off.
TEST_F(UiLayout, ACanvasIsARootOnlyWithoutACanvasAbove) {
  struct Case {
    const char* name;
    // nestedTwoDown puts an object without a canvas between the two, so a look at the direct
    // parent alone would not pass.
    bool outerActive, outerCanvasEnabled, nestedTwoDown, expectRoot;
  };
  const Case cases[] = {
      {"under the canvas's child", true, true, true, false},
      {"right under the canvas", true, true, false, false},
      {"under a switched-off canvas object", false, true, true, false},
      {"under a disabled canvas", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* outer = Make("Outer");
    outer->AddComponent<RectTransform>();
    auto* outerCanvas = outer->AddComponent<Canvas>();
    GameObject* middle = Make("Middle", &outer->transform());
    GameObject* holder = Make("Holder", c.nestedTwoDown ? &middle->transform() : &outer->transform());
    holder->AddComponent<RectTransform>();
    auto* nested = holder->AddComponent<Canvas>();
    outerCanvas->SetEnabled(c.outerCanvasEnabled);
    outer->SetActive(c.outerActive);
    EXPECT_EQ(nested->isRootCanvas(), c.expectRoot);
    EXPECT_TRUE(outerCanvas->isRootCanvas());
    // Moving the holder out must change the answer at once, so the root state cannot be fixed when
    // the canvas is added.
    holder->transform().SetParent(nullptr);
    EXPECT_TRUE(nested->isRootCanvas()) << "taken out";
    world->DestroyImmediate(outer);
    // The holder no longer hangs under outer, so it has to be destroyed by itself or it would stay
    // in the world for the next case.
    world->DestroyImmediate(holder);
  }
  GameObject* plain = Make("Plain");
  GameObject* below = Make("Below", &plain->transform());
  EXPECT_TRUE(below->AddComponent<Canvas>()->isRootCanvas()) << "no canvas above";
}

TEST_F(UiLayout, ChildrenArePlacedInTheirParentsRect) {
  RectTransform* panel = Element("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 200});
  RectTransform* corner = Element("Corner", {0, 1}, {0, 1}, {10, -10}, {50, 50}, &panel->transform());
  corner->pivot = {0, 1};
  RectTransform* fill = Element("Fill", {0, 0}, {0.25f, 1}, {0, 0}, {0, 0}, &panel->transform());
  StepFrames(1);
  // A quarter of the panel's 400 units by its full height of 200. The rect is given relative to
  // the element's own pivot, here its centre, so it starts at (-50, -100).
  EXPECT_EQ(fill->rect(), (UiRect{{-50, -100}, {100, 200}}));
  // The pivot of the corner sits 10 units in from the panel's upper-left corner.
  EXPECT_EQ(glm::vec2(corner->transform().localPosition()), glm::vec2(-190, 90));
  // Canvas centre, then the panel's offset of 100, then the local position: -200 + 10 across and
  // 100 - 10 up.
  EXPECT_EQ(glm::vec2(corner->transform().position()), glm::vec2(540 + 100 - 190, 960 + 90));

  // Growing the panel moves the corner along with the panel's edge.
  panel->sizeDelta = {600, 400};
  StepFrames(1);
  // The panel's half size is now (300, 200), so the same offset gives -300 + 10 and 200 - 10.
  EXPECT_EQ(glm::vec2(corner->transform().localPosition()), glm::vec2(-290, 190));
  EXPECT_EQ(fill->rect().size, glm::vec2(150, 400));
}

TEST_F(UiLayout, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform* a = Element("A", {1, 0}, {1, 0}, {-100, 100}, {50, 50});
  StepFrames(1);
  // The anchor in the lower-right corner is (540, -960) from the canvas centre; adding the offset
  // (-100, 100) gives this point.
  ASSERT_EQ(glm::vec2(a->transform().localPosition()), glm::vec2(440, -860));

  // An animation or game code moves the object: the layout keeps the move.
  a->transform().SetLocalPosition({400, -800, 0});
  StepFrames(1);
  // The layout works back from the new position: 400 - 540 = -140 and -800 + 960 = 160. If it did
  // not, the next frame would put the element back at its old offset.
  EXPECT_EQ(a->anchoredPosition, glm::vec2(-140, 160));
  EXPECT_EQ(glm::vec2(a->transform().localPosition()), glm::vec2(400, -800));

  // The anchored position still moves it, and so does SetLocalPosition, at once.
  a->anchoredPosition = {-100, 100};
  StepFrames(1);
  EXPECT_EQ(glm::vec2(a->transform().localPosition()), glm::vec2(440, -860));
  // The RectTransform's own setter updates both the position and the anchored position, so no
  // frame is needed before the checks.
  a->SetLocalPosition({0, 0});
  EXPECT_EQ(glm::vec2(a->transform().localPosition()), glm::vec2(0, 0));
  EXPECT_EQ(a->anchoredPosition, glm::vec2(-540, 960));
}

TEST_F(UiLayout, ScaleAndRotationApplyAboutThePivot) {
  RectTransform* a = Element("A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  a->pivot = {0, 0};
  a->transform().SetLocalScale({2, 2, 1});
  StepFrames(1);
  glm::vec3 corners[4];
  a->GetWorldCorners(corners);
  // The pivot is the lower-left corner, so that corner stays at the centre while the doubled size
  // reaches 400 units right and 200 up.
  EXPECT_NEAR(corners[0].x, 540, 1e-3f);
  EXPECT_NEAR(corners[2].x, 940, 1e-3f);
  EXPECT_NEAR(corners[2].y, 1160, 1e-3f);

  a->transform().SetLocalScale({1, 1, 1});
  a->transform().SetLocalEulerAngles({0, 0, 90});
  StepFrames(1);
  // A quarter turn anticlockwise about the lower-left corner makes the rect span -100 to 0 across
  // and 0 to 200 up. The first point is inside only after the turn, the second only before it.
  EXPECT_TRUE(a->ContainsScreenPoint({540 - 50, 960 + 150}));
  EXPECT_FALSE(a->ContainsScreenPoint({540 + 150, 960 + 50}));
}

}  // namespace
}  // namespace sky
