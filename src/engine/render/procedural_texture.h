#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/reflect.h"
#include "engine/render/gradient.h"
#include "engine/render/texture.h"

namespace sky {

// Gradient: the gradient along v (or u when horizontal).
// Radial:   the gradient from the centre (0) to the edge of the inscribed circle (1).
// Noise:    the gradient looked up by fractal noise.
// Panorama: a sky for the panorama sky shader: the gradient from the zenith (0) to the nadir
//           (1), with optional streaks of cloud around the horizon; wraps around in u.
SKY_ENUM(ProceduralTextureKind, Gradient, Radial, Noise, Panorama)

// An authored texture (assets/textures/*.json), rasterised when first drawn or read.
struct TextureDesc {
  ProceduralTextureKind kind = ProceduralTextureKind::Gradient;
  int width = 64;
  int height = 64;
  Gradient gradient;
  bool horizontal = false;  // Gradient: along u instead of v
  float scale = 4;          // Noise / Panorama clouds: noise cells across the texture
  int octaves = 3;
  float seed = 0;
  float clouds = 0;         // Panorama: cloud cover, 0..1
  Color cloudColor{1};
  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Repeat;
  static void Reflect(TypeBuilder<TextureDesc>& t);
};

std::shared_ptr<Texture> BuildTexture(const TextureDesc& desc);
// The same texture, rasterised when its pixels are first needed.
std::shared_ptr<Texture> BuildTextureOnFirstUse(const TextureDesc& desc);
// Null when the document has faults (reported to ctx with their JSON pointers); the texture
// is rasterised on first use.
std::shared_ptr<Texture> LoadTextureDescription(const nlohmann::json& doc, LoadContext& ctx);

// Soft round spot: white with alpha falling from 1 at the centre to 0 at the edge.
std::shared_ptr<Texture> MakeSoftDotTexture(int size, float hardness = 0.0f);

}  // namespace sky
