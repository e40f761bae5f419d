/*
 * Pictures are built from descriptions in code or JSON, and single pixels are compared with what
 * the gradient, cloud colour or dot should give there. Most checks use loose bounds, so they pin
 * the direction and reach of a gradient and not its exact values. The JSON case compares a loaded
 * texture with one built directly from the same settings, and depends on order: the texture must
 * be seen unpainted before its pixels are asked for.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/procedural_texture.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/load_context.h"

namespace sky {
namespace {

float Diff(const Color& a, const Color& b) { return glm::length(glm::vec4(a - b)); }

TEST(ProceduralTexture, KindsDrawTheirGradient) {
  const Gradient g = Gradient::Blend(kBlack, kWhite);
  TextureDesc d;
  d.gradient = g;
  d.width = 4;
  d.height = 16;
  auto vertical = BuildTexture(d);
  EXPECT_LT(vertical->GetPixel(0, 0).r, 0.05f) << "first row is the gradient's start";
  EXPECT_GT(vertical->GetPixel(3, 15).r, 0.95f);

  d.kind = ProceduralTextureKind::Radial;
  d.width = d.height = 32;
  auto radial = BuildTexture(d);
  EXPECT_LT(radial->GetPixel(16, 16).r, 0.1f) << "centre";
  EXPECT_GT(radial->GetPixel(0, 16).r, 0.9f) << "edge";

  d.kind = ProceduralTextureKind::Noise;
  auto noise = BuildTexture(d);
  // The range starts inverted, so the first pixel sets both ends.
  float lo = 1, hi = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      lo = std::min(lo, noise->GetPixel(x, y).r);
      hi = std::max(hi, noise->GetPixel(x, y).r);
    }
  EXPECT_GT(hi - lo, 0.3f) << "noise spans the gradient";
}

TEST(ProceduralTexture, PanoramaCloudsJoinUpAcrossTheSeam) {
  TextureDesc d;
  d.kind = ProceduralTextureKind::Panorama;
  d.width = 256;
  d.height = 64;
  d.gradient = Gradient::Blend(kBlue, kWhite);
  d.clouds = 0.8f;
  d.cloudColor = ColorRGBA(1, 0.5f, 0.5f);
  auto pano = BuildTexture(d);
  float seam = 0, inside = 0;
  bool cloudy = false;
  for (int y = 0; y < 64; ++y) {
    seam = std::max(seam, Diff(pano->GetPixel(0, y), pano->GetPixel(255, y)));
    for (int x = 0; x + 1 < 256; ++x) inside = std::max(inside, Diff(pano->GetPixel(x, y), pano->GetPixel(x + 1, y)));
    // Blue to white keeps red equal to green, so only the cloud colour (1, 0.5, 0.5) can pull
    // green more than 0.1 below red.
    for (int x = 0; x < 256; ++x) cloudy = cloudy || pano->GetPixel(x, y).g < pano->GetPixel(x, y).r - 0.1f;
  }
  EXPECT_TRUE(cloudy);
  // The limit is the picture's own largest step between neighbours, so it needs no fixed
  // tolerance.
  EXPECT_LE(seam, inside) << "the last column meets the first like any two neighbours";
}

TEST(ProceduralTexture, LoadedDescriptionIsRasterisedOnFirstUse) {
  std::vector<AssetError> errors;
  LoadContext ctx("assets/textures/t.json", &errors);
  const auto doc = nlohmann::json::parse(R"({"kind": "Noise", "width": 16, "height": 8, "seed": 2,
    "gradient": {"keys": [{"time": 0, "color": "#000000"}, {"time": 1, "color": "#ffffff"}]}})");
  auto loaded = LoadTextureDescription(doc, ctx);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(loaded->painted()) << "nothing drawn at load";
  EXPECT_EQ(loaded->width(), 16);
  TextureDesc d;
  d.kind = ProceduralTextureKind::Noise;
  d.width = 16;
  d.height = 8;
  d.seed = 2;
  d.gradient = Gradient::Blend(kBlack, kWhite);
  // Asking for the pixels is what paints the loaded texture, so this has to follow the unpainted
  // check.
  EXPECT_EQ(loaded->pixels(), BuildTexture(d)->pixels());
  EXPECT_TRUE(loaded->painted());
  // Writing first also paints first: the write is not lost under the painter's pixels.
  auto written = LoadTextureDescription(doc, ctx);
  written->SetPixel(0, 0, kRed);
  EXPECT_EQ(written->GetPixel(0, 0), kRed);
  EXPECT_EQ(written->GetPixel(5, 5), loaded->GetPixel(5, 5));
}

TEST(ProceduralTexture, SoftDotFadesFromTheCentre) {
  auto dot = MakeSoftDotTexture(32);
  EXPECT_GT(dot->GetPixel(16, 16).a, 0.95f);
  EXPECT_LT(dot->GetPixel(0, 16).a, 0.05f);
  EXPECT_LT(dot->GetPixel(0, 0).a, 0.01f);
}

}  // namespace
}  // namespace sky
