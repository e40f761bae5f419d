#pragma once
#include <memory>

#include "engine/reflect/reflect.h"
#include "engine/render/font_atlas.h"
#include "engine/ui/ui_texture.h"

namespace sky {

SKY_ENUM(FontStyle, REGULAR, BOLD)

// A font for interface text: the glyph atlas of the renderer's font builder, with a white spot
// for untextured quads, as a one-channel texture (white ink, coverage in alpha).
// Metrics are per unit of font size (ascent + descent = 1).
class UiFont {
 public:
  // The shared font of a style, built on first use; null (logged once) when the system font
  // cannot be read.
  static const UiFont* Get(FontStyle style);

  const FontAtlas& atlas() const { return *atlas_; }
  const UiTexture& texture() const { return *texture_; }
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }
  // Atlas pixels per unit of font size.
  float pixelsPerUnit() const { return atlas_->pixelHeight(); }
  // Texture coordinates of a glyph's atlas rectangle (the font atlas's own v, top row first).
  glm::vec4 GlyphUv(const FontGlyph& g) const;

 private:
  UiFont() = default;
  std::unique_ptr<FontAtlas> atlas_;
  std::unique_ptr<UiTexture> texture_;
  float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 0.0f;
};

}  // namespace sky
