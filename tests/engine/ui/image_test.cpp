#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/world.h"
#include "engine/ui/image.h"
#include "engine/ui/image_fill.h"

namespace sky {
namespace {

float Area(const std::vector<FillVertex>& tris) {
  float area = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const glm::vec2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

glm::vec2 Centroid(const std::vector<FillVertex>& tris) {
  glm::vec2 sum(0);
  float total = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const glm::vec2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
    const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    sum += (a + b + c) / 3.0f * area;
    total += area;
  }
  return total > 0 ? sum / total : sum;
}

const UiRect kRect{{-100, -50}, {200, 100}};
const glm::vec4 kUv{0.25f, 0.5f, 0.75f, 1.0f};

TEST(UiImageFill, ALinearFillKeepsTheShownPartOfTheSprite) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    glm::vec2 min, max;
    glm::vec4 uv;  // at min, at max
  };
  const Case cases[] = {
      {FillMethod::HORIZONTAL, 0, 0.5f, {-100, -50}, {0, 50}, {0.25f, 0.5f, 0.5f, 1.0f}},
      {FillMethod::HORIZONTAL, 1, 0.5f, {0, -50}, {100, 50}, {0.5f, 0.5f, 0.75f, 1.0f}},
      {FillMethod::HORIZONTAL, 0, 0.25f, {-100, -50}, {-50, 50}, {0.25f, 0.5f, 0.375f, 1.0f}},
      {FillMethod::VERTICAL, 0, 0.5f, {-100, -50}, {100, 0}, {0.25f, 0.5f, 0.75f, 0.75f}},
      {FillMethod::VERTICAL, 1, 0.25f, {-100, 25}, {100, 50}, {0.25f, 0.875f, 0.75f, 1.0f}},
      {FillMethod::HORIZONTAL, 0, 1.5f, {-100, -50}, {100, 50}, {0.25f, 0.5f, 0.75f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << EnumName(c.method) << " origin " << c.origin << " amount " << c.amount);
    const std::vector<FillVertex> tris = FillTriangles(kRect, kUv, c.method, c.origin, c.amount, true);
    ASSERT_EQ(tris.size(), 6u);
    glm::vec2 lo(1e9f), hi(-1e9f), uvLo(1e9f), uvHi(-1e9f);
    for (const FillVertex& v : tris) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      uvLo = glm::min(uvLo, v.uv);
      uvHi = glm::max(uvHi, v.uv);
    }
    EXPECT_EQ(lo, c.min);
    EXPECT_EQ(hi, c.max);
    EXPECT_NEAR(uvLo.x, c.uv.x, 1e-6f);
    EXPECT_NEAR(uvLo.y, c.uv.y, 1e-6f);
    EXPECT_NEAR(uvHi.x, c.uv.z, 1e-6f);
    EXPECT_NEAR(uvHi.y, c.uv.w, 1e-6f);
  }
  EXPECT_TRUE(FillTriangles(kRect, kUv, FillMethod::HORIZONTAL, 0, 0.0f, true).empty());
}

TEST(UiImageFill, ARadialFillSweepsItsShareOfTheTurn) {
  const UiRect square{{-50, -50}, {100, 100}};
  // From the top, each eighth of a turn reaches a corner or an edge middle of the square,
  // so the covered area grows by an eighth too.
  for (float amount : {0.125f, 0.25f, 0.5f, 0.75f, 0.875f}) {
    SCOPED_TRACE(amount);
    const auto tris = FillTriangles(square, kUv, FillMethod::RADIAL_360, 2, amount, true);
    EXPECT_NEAR(Area(tris), amount * 10000.0f, 1e-2f);
  }
  // Half a turn from the top, clockwise: the right half; the other way: the left half.
  const auto cw = FillTriangles(square, kUv, FillMethod::RADIAL_360, 2, 0.5f, true);
  EXPECT_NEAR(Centroid(cw).x, 25.0f, 1e-3f);
  EXPECT_NEAR(Centroid(cw).y, 0.0f, 1e-3f);
  const auto ccw = FillTriangles(square, kUv, FillMethod::RADIAL_360, 2, 0.5f, false);
  EXPECT_NEAR(Centroid(ccw).x, -25.0f, 1e-3f);
  // A quarter from the bottom, clockwise, covers the lower-left quarter.
  const auto quarter = FillTriangles(square, kUv, FillMethod::RADIAL_360, 0, 0.25f, true);
  EXPECT_NEAR(Centroid(quarter).x, -25.0f, 1e-3f);
  EXPECT_NEAR(Centroid(quarter).y, -25.0f, 1e-3f);
  // Half a turn covers half the angle on a wide rect too: it is swept in the rect's square.
  EXPECT_NEAR(Area(FillTriangles(kRect, kUv, FillMethod::RADIAL_360, 2, 0.5f, true)), 10000.0f, 1e-2f);
  // The uv follows the position: the centre samples the middle of the sprite.
  EXPECT_EQ(cw[0].uv, glm::vec2(0.5f, 0.75f));
}

TEST(UiImage, AFilledImageAtHalfDrawsHalfItsRect) {
  World world;
  GameObject* go = world.CreateGameObject("Gauge");
  Image* image = go->AddComponent<Image>();
  image->type = ImageType::FILLED;
  image->fillAmount = 0.5f;
  UiMesh mesh;
  image->PopulateMesh(mesh, kRect);
  std::vector<FillVertex> tris;
  for (uint32_t i : mesh.indices) tris.push_back({mesh.vertices[i].position, mesh.vertices[i].uv});
  EXPECT_NEAR(Area(tris), 10000.0f, 1e-2f);
  EXPECT_NEAR(Centroid(tris).x, -50.0f, 1e-3f);

  image->fillMethod = FillMethod::RADIAL_360;
  image->fillOrigin = 2;
  mesh.Clear();
  image->PopulateMesh(mesh, kRect);
  tris.clear();
  for (uint32_t i : mesh.indices) tris.push_back({mesh.vertices[i].position, mesh.vertices[i].uv});
  EXPECT_NEAR(Area(tris), 10000.0f, 1e-2f);
  EXPECT_GT(Centroid(tris).x, 0.0f);
}

TEST(UiImage, ASlicedImageKeepsItsCornersAtTheirSize) {
  World world;
  Image* image = world.CreateGameObject("Panel")->AddComponent<Image>();
  Sprite sprite;
  sprite.size = {64, 64};
  sprite.uv = {0, 0, 0.5f, 0.5f};
  sprite.border = {20, 20, 20, 20};
  image->sprite = &sprite;
  image->type = ImageType::SLICED;
  UiMesh mesh;
  image->PopulateMesh(mesh, UiRect{{0, 0}, {300, 100}});
  ASSERT_EQ(mesh.vertices.size(), 36u);  // nine quads
  // The lower-left quad: 20 units wide and tall, the sprite's corner texels.
  EXPECT_EQ(mesh.vertices[2].position, glm::vec2(20, 20));
  EXPECT_NEAR(mesh.vertices[2].uv.x, 20.0f / 64.0f * 0.5f, 1e-6f);
  // The middle stretches: from 20 to 280 across.
  EXPECT_EQ(mesh.vertices[4 * 4 + 0].position, glm::vec2(20, 20));
  EXPECT_EQ(mesh.vertices[4 * 4 + 2].position, glm::vec2(280, 80));

  // A rect smaller than both margins shrinks them alike.
  mesh.Clear();
  image->PopulateMesh(mesh, UiRect{{0, 0}, {20, 100}});
  EXPECT_EQ(mesh.vertices[2].position, glm::vec2(10, 10));
}

}  // namespace
}  // namespace sky
