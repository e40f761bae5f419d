/*
 * Turns a TextureDesc into pixels on the CPU. One painter serves both builders: it runs at once,
 * or is handed to the texture as a callback to run later. A JSON document is first read into a
 * desc and checked, then takes the deferred path. The soft dot is painted separately and needs no
 * desc.
 */
#include "engine/render/procedural_texture.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/math/mathf.h"
#include "engine/math/perlin.h"

namespace sky {

void TextureDesc::Reflect(TypeBuilder<TextureDesc>& t) {
  t.Field("kind", &TextureDesc::kind, kFieldRequired)
      .Field("width", &TextureDesc::width)
      .Field("height", &TextureDesc::height)
      .Field("gradient", &TextureDesc::gradient)
      .Field("horizontal", &TextureDesc::horizontal)
      .Field("scale", &TextureDesc::scale)
      .Field("octaves", &TextureDesc::octaves, Range(1, 16))
      .Field("seed", &TextureDesc::seed)
      .Field("clouds", &TextureDesc::clouds)
      .Field("cloudColor", &TextureDesc::cloudColor)
      .Field("filter", &TextureDesc::filter)
      .Field("wrap", &TextureDesc::wrap);
}

namespace {

// Each octave doubles the frequency and halves the weight; dividing by the total weight keeps the
// range of a single octave. Three octaves weigh 1, 0.5 and 0.25, so the sum is divided by 1.75. At
// least one octave runs, which keeps `norm` above zero.
float Fractal(float x, float y, int octaves) {
  float sum = 0, amplitude = 1, norm = 0;
  for (int i = 0; i < std::max(1, octaves); ++i) {
    sum += amplitude * PerlinNoise(x, y);
    norm += amplitude;
    amplitude *= 0.5f;
    x *= 2.0f;
    y *= 2.0f;
  }
  return sum / norm;
}

// Noise that joins up across u = 0 / 1: two samples one period apart, cross-faded.
float WrappedFractal(float u, float y, float period, int octaves) {
  float x = u * period;
  // At u = 0 only the first sample counts, at u = 1 only the second, and both then read the noise
  // at x = 0.
  return Fractal(x, y, octaves) * (1.0f - u) + Fractal(x - period, y, octaves) * u;
}

// Noise values gather near 0.5; stretch them over the gradient.
float Contrast(float n) { return Clamp01((n - 0.5f) * 2.5f + 0.5f); }

}  // namespace

namespace {

void PaintTexture(const TextureDesc& d, Texture* tex) {
  const int w = tex->width(), h = tex->height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Sampled at pixel centres: a width of 4 gives u = 0.125, 0.375, 0.625 and 0.875.
      const float u = (float(x) + 0.5f) / float(w), v = (float(y) + 0.5f) / float(h);
      Color c;
      switch (d.kind) {
        case ProceduralTextureKind::Gradient: c = d.gradient.Evaluate(d.horizontal ? u : v); break;
        case ProceduralTextureKind::Radial: {
          // Doubled so that r is 1 at the middle of a side; towards the corners it rises to about
          // 1.41.
          float r = 2.0f * std::hypot(u - 0.5f, v - 0.5f);
          c = d.gradient.Evaluate(r);
          break;
        }
        case ProceduralTextureKind::Noise:
          // The seed slides the sampled window across the noise. Contrast then maps 0.3 to 0 and
          // 0.7 to 1.
          c = d.gradient.Evaluate(Contrast(Fractal(u * d.scale + d.seed * 13.0f, v * d.scale + d.seed * 7.0f, d.octaves)));
          break;
        case ProceduralTextureKind::Panorama: {
          c = d.gradient.Evaluate(v);
          if (d.clouds > 0) {
            // Streaks squashed vertically, strongest a little above the horizon (v = 0.5).
            float band = std::exp(-std::pow((v - 0.42f) / 0.07f, 2.0f));
            float n = WrappedFractal(u, v * d.scale * 6.0f + d.seed * 11.0f, d.scale * 2.0f, d.octaves);
            // More `clouds` lowers the noise threshold: 0.434 at 0.5, 0.248 at 1. Cover is full
            // once the noise is 1/6 above it.
            float cover = SmoothStep(0.0f, 1.0f, (n - (1.0f - d.clouds * 0.6f) * 0.62f) * 6.0f) * band;
            c = LerpColor(c, d.cloudColor, cover * d.cloudColor.a);
            c.a = 1;
          }
          break;
        }
      }
      tex->SetPixel(x, y, c);
    }
}

}  // namespace

std::shared_ptr<Texture> BuildTexture(const TextureDesc& d) {
  auto tex = std::make_shared<Texture>(d.width, d.height);
  tex->filter = d.filter;
  tex->wrap = d.wrap;
  PaintTexture(d, tex.get());
  return tex;
}

std::shared_ptr<Texture> BuildTextureOnFirstUse(const TextureDesc& d) {
  // The desc is captured by value because the callback can run after the caller's desc is gone.
  auto tex = std::make_shared<Texture>(d.width, d.height, [d](Texture& t) { PaintTexture(d, &t); });
  tex->filter = d.filter;
  tex->wrap = d.wrap;
  return tex;
}

std::shared_ptr<Texture> LoadTextureDescription(const nlohmann::json& doc, LoadContext& ctx) {
  // The context may already hold errors from elsewhere, so only those added from here on count
  // against this document.
  const int before = ctx.errorCount();
  TextureDesc desc;
  RecordType<TextureDesc>().LoadFields(&desc, doc, ctx);
  auto sizeCheck = [&](const char* key, int v) {
    if (v >= 1 && v <= 4096) return;
    LoadContext::Scope s(ctx, key);
    ctx.Error("expected a size from 1 to 4096, got " + std::to_string(v));
  };
  if (ctx.errorCount() == before) {
    sizeCheck("width", desc.width);
    sizeCheck("height", desc.height);
    if (desc.gradient.keys.empty()) ctx.Error("/gradient", "expected at least one gradient key");
  }
  if (ctx.errorCount() != before) return nullptr;
  return BuildTextureOnFirstUse(desc);
}

std::shared_ptr<Texture> MakeSoftDotTexture(int size, float hardness) {
  auto tex = std::make_shared<Texture>(size, size, kClear);
  tex->wrap = TextureWrap::Clamp;
  tex->name = "soft dot";
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 2.0f * std::hypot((float(x) + 0.5f) / float(size) - 0.5f, (float(y) + 0.5f) / float(size) - 0.5f);
      float a = 1.0f - SmoothStep(hardness, 1.0f, r);
      // Squaring steepens the falloff: with hardness 0, r = 0.5 gives a = 0.5 and an alpha of
      // 0.25.
      tex->SetPixel(x, y, Color(1, 1, 1, a * a));
    }
  return tex;
}

}  // namespace sky
