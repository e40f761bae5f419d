/*
 * Builds one font per style on demand and keeps it in static storage for later calls. Get bakes
 * the glyph atlas, moves its pixels into a texture and rescales its metrics to a font size of one,
 * so that layout can multiply them by any size.
 */
#include "engine/ui/ui_font.h"

#include "engine/log/log.h"

namespace sky {
namespace {

constexpr float kAtlasPixelHeight = 64.0f;
constexpr int kWhiteSpot = 4;

std::unique_ptr<UiFont>* Slot(FontStyle style) {
  static std::unique_ptr<UiFont> fonts[2];
  return &fonts[style == FontStyle::BOLD ? 1 : 0];
}

}  // namespace

const UiFont* UiFont::Get(FontStyle style) {
  static bool tried[2] = {false, false};
  const int index = style == FontStyle::BOLD ? 1 : 0;
  std::unique_ptr<UiFont>& slot = *Slot(style);
  if (slot || tried[index]) return slot.get();
  // Set before the work starts, so a failed build is not repeated, or logged again, on each call.
  tried[index] = true;

  FontAtlasOptions o;
  o.fontPath = style == FontStyle::BOLD ? kDefaultBoldFontPath : kDefaultFontPath;
  o.pixelHeight = kAtlasPixelHeight;
  o.padding = 2;
  o.whiteSpot = kWhiteSpot;
  // Latin-1 for French, plus typographic dashes, quotes, bullets, the ellipsis and a few signs.
  o.ranges = {{32, 126}, {160, 255}, {0x2013, 0x2026}, {0x20AC, 0x20AC}, {0x2190, 0x2193}, {0x2605, 0x2606}};
  std::string error;
  auto atlas = FontAtlas::Build(o, error);
  if (!atlas) {
    Log::Error("UI font unavailable: " + error);
    return nullptr;
  }
  auto font = std::unique_ptr<UiFont>(new UiFont());
  // The atlas's own bytes become the texture: one channel of coverage, white ink.
  const int w = atlas->width(), h = atlas->height();
  font->texture_ = std::make_unique<UiTexture>(w, h, UiTextureFormat::Alpha8, atlas->TakePixels());
  font->texture_->whiteUv = atlas->whiteUv();
  font->texture_->mipmaps = true;
  const float em = atlas->ascent() + atlas->descent();
  // Dividing by the em makes ascent and descent sum to 1: an ascent of 48 and a descent of 16 give
  // 0.75 and 0.25, and a line height of 72 leaves a gap of 0.125.
  font->ascent_ = atlas->ascent() / em;
  font->descent_ = atlas->descent() / em;
  font->lineGap_ = (atlas->lineHeight() - em) / em;
  // Must come after the last read through `atlas`, which is null once moved.
  font->atlas_ = std::move(atlas);
  slot = std::move(font);
  return slot.get();
}

glm::vec4 UiFont::GlyphUv(const FontGlyph& g) const { return {g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y}; }

}  // namespace sky
