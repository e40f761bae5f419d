#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/reflect/enum_table.h"

namespace sky {

SKY_ENUM(ShaderPropertyType, Color, Float, Texture)
SKY_ENUM(BlendMode, Opaque, AlphaBlend, Additive)

// What a texture property samples while a material leaves it unset.
enum class DefaultTexture { White, Black, SoftDot, None };

// Render queues: lower draws first. Opaque geometry below kQueueTransparent, blended above.
inline constexpr int kQueueBackground = 1000;
inline constexpr int kQueueGeometry = 2000;
inline constexpr int kQueueTransparent = 3000;

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Color;
  Color defaultColor{1};
  float defaultFloat = 0;
  DefaultTexture defaultTexture = DefaultTexture::White;
};

// The CPU-side declaration of one shader of the library: the properties and keywords a
// material of it may set, and how it blends. Needs no GL, so materials can be checked and
// edited headless; the renderer owns the GLSL (see shader_sources.h).
struct ShaderInfo {
  std::string name;
  std::string fragmentStage;  // GLSL fragment stage of the renderer's programs
  std::vector<ShaderProperty> properties;
  std::vector<std::string> keywords;
  BlendMode blend = BlendMode::Opaque;
  int renderQueue = kQueueGeometry;
  bool cullBack = true;

  const ShaderProperty* Find(std::string_view property) const;
  bool HasKeyword(std::string_view keyword) const;
};

// The shaders materials may name:
//   "Lit"               directional light, half-Lambert, vertex colour, fog, emission, colour add
//   "Unlit"             colour x texture x vertex colour, colour add, fog
//   "Sky"               three-colour gradient (_SkyColor1 top, 2 horizon, 3 bottom) or a panorama (_MainTex)
//   "ParticlesAdditive" / "ParticlesAlpha"   tint x texture x vertex colour, added or blended
//   "ParticlesSoftRibbon"  tint x vertex colour x the soft ribbon profile across v, blended (trails)
//   "UI"                colour x texture x vertex colour, blended, no fog (screen overlays)
class ShaderLibrary {
 public:
  static const ShaderInfo* Find(std::string_view name);
  static const std::vector<ShaderInfo>& All();
  static std::string NameList();  // for messages
};

}  // namespace sky
