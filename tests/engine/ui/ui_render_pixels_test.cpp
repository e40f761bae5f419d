// Draws a small canvas off screen and checks pixels. Needs a display: without one the test is
// skipped with the reason.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <memory>

#include "engine/object/world.h"
#include "engine/platform/input.h"
#include "engine/render/offscreen_gl_context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_render_pass.h"
#include "engine/ui/ui_texture.h"
#include "support/test_world.h"

namespace sky {
namespace {

constexpr glm::ivec2 kSize{108, 192};  // a tenth of the reference resolution

class UiRenderPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterAllTypesOnce();
    std::string error;
    gl_ = OffscreenGlContext::Create(kSize, error);
    if (!gl_) GTEST_SKIP() << "no display: " << error;
    Input::Reset();
    Input::SetScreenSize(kSize);
    world_ = std::make_unique<World>();
    canvas_ = world_->CreateGameObject("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override {
    pass_.reset();
    world_.reset();
    gl_.reset();
    Input::Reset();
  }
  GameObject* Element(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
    GameObject* go = world_->CreateGameObject("Element", &canvas_->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    return go;
  }
  Image* Fill(GameObject* go, const Color& c) {
    Image* image = go->AddComponent<Image>();
    image->color = c;
    return image;
  }
  // Pixels after one frame, bottom row first.
  std::vector<uint8_t> Draw() {
    world_->Step(0.02f);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!pass_) pass_ = std::make_unique<UiRenderPass>();
    pass_->Draw(*world_, kSize);
    std::vector<uint8_t> px(size_t(kSize.x) * size_t(kSize.y) * 4);
    glReadPixels(0, 0, kSize.x, kSize.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  }
  static glm::ivec4 At(const std::vector<uint8_t>& px, int x, int y) {
    const uint8_t* p = &px[(size_t(y) * size_t(kSize.x) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  std::unique_ptr<OffscreenGlContext> gl_;
  std::unique_ptr<World> world_;
  std::unique_ptr<UiRenderPass> pass_;
  Canvas* canvas_ = nullptr;
};

TEST_F(UiRenderPixels, AnchoredImagesFillsAndTextLandOnTheirPixels) {
  Fill(Element({0, 0}, {1, 1}, {0, 0}), kBlue);
  Fill(Element({1, 1}, {1, 1}, {300, 300}, {1, 1}), kRed);  // 30 pixels in the top-right corner
  Image* gauge = Fill(Element({0, 0}, {1, 0}, {0, 400}, {0.5f, 0}), kGreen);  // the bottom 40 pixels
  gauge->type = ImageType::FILLED;
  gauge->fillAmount = 0.5f;
  Text* label = Element({0.5f, 0.5f}, {0.5f, 0.5f}, {800, 400})->AddComponent<Text>();
  label->SetText("WW");
  label->fontSize = 300;
  label->font = FontStyle::BOLD;
  const std::vector<uint8_t> px = Draw();

  EXPECT_EQ(At(px, 100, 185), glm::ivec4(255, 0, 0, 255));  // the corner
  EXPECT_EQ(At(px, 70, 150), glm::ivec4(0, 0, 255, 255));   // the background
  EXPECT_EQ(At(px, 20, 20), glm::ivec4(0, 255, 0, 255));    // the filled half of the gauge
  EXPECT_EQ(At(px, 80, 20), glm::ivec4(0, 0, 255, 255));    // its empty half
  // The letters' ink, centred on the screen.
  int ink = 0;
  glm::vec2 sum(0);
  for (int y = 60; y < 132; ++y)
    for (int x = 0; x < kSize.x; ++x)
      if (At(px, x, y).r > 128) {
        ++ink;
        sum += glm::vec2(x, y);
      }
  ASSERT_GT(ink, 100);
  EXPECT_NEAR(sum.x / float(ink), 54.0f, 3.0f);
  EXPECT_NEAR(sum.y / float(ink), 96.0f, 4.0f);
  EXPECT_GE(pass_->lastDrawCalls(), 2);
}

TEST_F(UiRenderPixels, APaintedAtlasIsUploadedOnceAndLetGo) {
  int paints = 0;
  // Left half red, right half green, in a 2 x 1 atlas.
  auto atlas = std::make_shared<UiTexture>(2, 1, UiTextureFormat::Rgba8, [&] {
    ++paints;
    return std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255};
  });
  Sprite green;
  green.texture = atlas;
  green.uv = {0.75f, 0.0f, 0.75f, 1.0f};
  green.size = {10, 10};
  Image* image = Element({0, 0}, {1, 1}, {0, 0})->AddComponent<Image>();
  image->sprite = &green;
  std::vector<uint8_t> px = Draw();
  EXPECT_EQ(At(px, 54, 96), glm::ivec4(0, 255, 0, 255));
  EXPECT_EQ(paints, 1);
  EXPECT_FALSE(atlas->hasPixels()) << "the GPU holds the only copy";
  px = Draw();
  EXPECT_EQ(At(px, 54, 96), glm::ivec4(0, 255, 0, 255));
  EXPECT_EQ(paints, 1) << "drawn again from the GPU's copy";
}

// A ring is drawn around its clear middle rather than over it; the picture must be the one its
// whole quad gives (a sliced image of a sprite without margins is that quad), minified as here
// or not.
TEST_F(UiRenderPixels, ARingDrawnAroundItsHoleLooksAsItsWholeQuad) {
  const Sprite* ring = test::ShippedAssets().Resource<Sprite>("sprites/ring");
  ASSERT_NE(ring, nullptr);
  ASSERT_GT(ring->hole, 0.0f);
  ASSERT_EQ(ring->border, glm::vec4(0.0f));
  Image* images[2] = {};
  for (int i = 0; i < 2; ++i) {
    images[i] = Fill(Element({0.5f, i == 0 ? 0.25f : 0.75f}, {0.5f, i == 0 ? 0.25f : 0.75f}, {900, 900}), kWhite);
    images[i]->sprite = ring;
  }
  images[1]->type = ImageType::SLICED;
  const std::vector<uint8_t> px = Draw();
  int inked = 0;
  for (int y = 0; y < 90; ++y)
    for (int x = 9; x < 99; ++x) {
      const glm::ivec4 around = At(px, x, 3 + y), whole = At(px, x, 99 + y);
      inked += whole.r > 0;
      for (int c = 0; c < 3; ++c) ASSERT_NEAR(around[c], whole[c], 1) << "at " << x << "," << y;
    }
  EXPECT_GT(inked, 1000) << "the ring is drawn";
}

}  // namespace
}  // namespace sky
