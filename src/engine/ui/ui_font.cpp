#include "engine/ui/ui_font.h"

#include "engine/log/log.h"

namespace sky {
namespace {

constexpr float kAtlasPixelHeight = 64.0f;
constexpr int kWhiteRows = 4;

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
  tried[index] = true;

  FontAtlasOptions o;
  o.fontPath = style == FontStyle::BOLD ? kDefaultBoldFontPath : kDefaultFontPath;
  o.pixelHeight = kAtlasPixelHeight;
  o.padding = 2;
  // Latin-1 for French, plus typographic dashes, quotes, bullets, the ellipsis and a few signs.
  o.ranges = {{32, 126}, {160, 255}, {0x2013, 0x2026}, {0x20AC, 0x20AC}, {0x2190, 0x2193}, {0x2605, 0x2606}};
  std::string error;
  auto atlas = FontAtlas::Build(o, error);
  if (!atlas) {
    Log::Error("UI font unavailable: " + error);
    return nullptr;
  }
  auto font = std::unique_ptr<UiFont>(new UiFont());
  const int w = atlas->width(), h = atlas->height();
  // Extra rows at the end hold the white spot; glyph rows keep their place.
  font->texture_ = std::make_unique<UiTexture>(w, h + kWhiteRows);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float a = float(atlas->pixels()[size_t(y) * size_t(w) + size_t(x)]) / 255.0f;
      font->texture_->SetPixel(x, y, Color(1, 1, 1, a));
    }
  for (int y = h; y < h + kWhiteRows; ++y)
    for (int x = 0; x < kWhiteRows; ++x) font->texture_->SetPixel(x, y, kWhite);
  font->vScale_ = float(h) / float(h + kWhiteRows);
  font->texture_->whiteUv = {float(kWhiteRows) * 0.5f / float(w), (float(h) + kWhiteRows * 0.5f) / float(h + kWhiteRows)};
  font->texture_->mipmaps = true;
  const float em = atlas->ascent() + atlas->descent();
  font->ascent_ = atlas->ascent() / em;
  font->descent_ = atlas->descent() / em;
  font->lineGap_ = (atlas->lineHeight() - em) / em;
  font->atlas_ = std::move(atlas);
  slot = std::move(font);
  return slot.get();
}

glm::vec4 UiFont::GlyphUv(const FontGlyph& g) const {
  return {g.uvMin.x, g.uvMin.y * vScale_, g.uvMax.x, g.uvMax.y * vScale_};
}

}  // namespace sky
