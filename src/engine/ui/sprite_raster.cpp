/*
 * Draws procedural sprites into colour images on the CPU, from signed distances (negative inside
 * the shape) that become soft edge coverage. RasteriseSprite first runs MeasureSprite, which
 * checks the description and sets size, margins and hole, then allocates the pixels and passes
 * them to the drawer for the shape. MeasureSprite can also be called alone, so its limits and
 * geometry must stay in step with the drawers. A glyph badge draws its backing shape first and
 * blends the glyph over it.
 */
#include "engine/ui/sprite_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/math/mathf.h"
#include "engine/render/font_atlas.h"

namespace sky {
namespace {

constexpr int kMaxSide = 1024;
std::string HexCodepoint(uint32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", unsigned(cp));
  return buf;
}

// The ramp is one pixel wide: full at -0.5, half on the edge itself, nothing from 0.5 outwards.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float RoundedBoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius) {
  // q is relative to the corner circle's centre. With half size 31 and radius 16, a point 31 to
  // the right of the centre gives q = (16, -15), so 16 + 0 - 16 = 0: on the edge.
  const glm::vec2 q = glm::abs(p - centre) - (halfSize - glm::vec2(radius));
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Straight-alpha "over": `top` drawn on `bottom`.
Color Over(const Color& top, const Color& bottom) {
  const float a = top.a + bottom.a * (1.0f - top.a);
  // Nothing shows from either colour; returning here avoids a division by zero below.
  if (a <= 0.0f) return Color(glm::vec3(top), 0.0f);
  const glm::vec3 rgb = (glm::vec3(top) * top.a + glm::vec3(bottom) * bottom.a * (1.0f - top.a)) / a;
  return Color(rgb, a);
}

// A filled shape with an optional border, from its signed distance at each pixel centre.
template <class DistanceFn>
void FillShape(SpriteImage& img, const Color& fill, const Color& borderColor, float border, DistanceFn distance) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float d = distance(glm::vec2(float(x) + 0.5f, float(y) + 0.5f));
      const float outer = Coverage(d);
      // Adding the border moves the edge inwards. With border 4, d = -2 gives 0 (border colour)
      // and d = -10 gives 1 (fill). Without a border the fill must reach the edge, hence the
      // constant 1.
      const float inner = border > 0.0f ? Coverage(d + border) : 1.0f;
      const Color c = glm::mix(borderColor, fill, inner);
      // Transparent pixels keep the shape's colour so filtering at the edge does not darken it.
      img.At(x, y) = Color(glm::vec3(c), c.a * outer);
    }
}

void DrawRoundedRect(SpriteImage& img, const SpriteDesc& d, float radius) {
  const glm::vec2 size(float(img.width), float(img.height));
  const glm::vec2 half = size * 0.5f - glm::vec2(1.0f);  // a pixel of margin for the soft edge
  // A radius beyond the shorter half side would turn the inner box negative; a 64x32 image stops
  // at 15, which gives round ends.
  const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  FillShape(img, d.color, d.borderColor, d.border,
            [&](glm::vec2 p) { return RoundedBoxDistance(p, size * 0.5f, half, r); });
}

void DrawCircle(SpriteImage& img, const SpriteDesc& d) {
  const glm::vec2 centre(float(img.width) * 0.5f, float(img.height) * 0.5f);
  const float r = std::min(centre.x, centre.y) - 1.0f;
  FillShape(img, d.color, d.borderColor, d.border, [&](glm::vec2 p) { return glm::length(p - centre) - r; });
}

void DrawRing(SpriteImage& img, const SpriteDesc& d) {
  const glm::vec2 centre(float(img.width) * 0.5f, float(img.height) * 0.5f);
  const float outer = std::min(centre.x, centre.y) - 1.0f;
  // The minimum side of 4 keeps outer at 1 or more, so the clamp's bounds stay in order. For 64
  // pixels and thickness 12, outer is 31 and mid 25: the ring spans 19 to 31.
  const float t = std::clamp(d.thickness, 0.5f, outer);
  const float mid = outer - t * 0.5f;
  const float halfArc = std::clamp(d.arc, 0.0f, 360.0f) * 0.5f * kPi / 180.0f;
  FillShape(img, d.color, d.borderColor, d.border, [&](glm::vec2 p) {
    const glm::vec2 v = p - centre;
    const float len = glm::length(v);
    float dist = std::abs(len - mid) - t * 0.5f;
    if (halfArc < kPi) {
      // Angle from the top, clockwise; beyond the arc the distance grows along the circle.
      const float angle = std::atan2(v.x, v.y);
      // atan2 takes x first, so 0 is the top and the left side is negative; abs lets one half arc
      // serve both sides. An arc of 270 leaves 135 degrees each way.
      const float beyond = std::abs(angle) - halfArc;
      // Angle times radius is a length in pixels, so the cut ends get the same soft edge as the
      // rims. The max keeps only what lies in both ring and arc.
      if (beyond > 0.0f) dist = std::max(dist, beyond * len);
    }
    return dist;
  });
}

// The glyph's ink as coverage rows (top row first), its larger side close to `target` pixels.
bool RenderGlyph(uint32_t cp, bool bold, float target, int& w, int& h, std::vector<float>& ink, SpriteError& error) {
  FontAtlasOptions o;
  o.fontPath = bold ? kDefaultBoldFontPath : kDefaultFontPath;
  o.ranges = {{cp, cp}};
  o.pixelHeight = target;
  std::unique_ptr<FontAtlas> atlas;
  const FontGlyph* g = nullptr;
  // The ink's size is known only after a build, so the first pass measures and the second
  // corrects. Target 40 with a larger side of 32 gives factor 1.25 and height 50. The second
  // result is taken as it comes.
  for (int pass = 0; pass < 2; ++pass) {
    atlas = FontAtlas::Build(o, error.message);
    if (!atlas) {
      error.field = "bold";
      return false;
    }
    g = atlas->Find(cp);
    if (!g) {
      error = {"glyph", o.fontPath + " has no glyph for " + HexCodepoint(cp)};
      return false;
    }
    const float side = std::max(g->size.x, g->size.y);
    // Leaves before the division by side.
    if (side <= 0.0f) break;  // a blank glyph
    const float factor = target / side;
    if (std::abs(factor - 1.0f) < 0.02f) break;
    o.pixelHeight *= factor;
  }
  w = int(g->size.x);
  h = int(g->size.y);
  ink.assign(size_t(w) * size_t(h), 0.0f);
  // Turns the glyph's texture coordinates back into whole atlas pixels; rounding absorbs the float
  // error that truncation would turn into an off-by-one.
  const int x0 = int(std::lround(g->uvMin.x * float(atlas->width())));
  const int y0 = int(std::lround(g->uvMin.y * float(atlas->height())));
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col)
      ink[size_t(row) * size_t(w) + size_t(col)] =
          float(atlas->pixels()[size_t(y0 + row) * size_t(atlas->width()) + size_t(x0 + col)]) / 255.0f;
  return true;
}

bool DrawGlyphBadge(SpriteImage& img, const SpriteDesc& d, SpriteError& error) {
  uint32_t cp = 0;
  if (!ParseGlyph(d.glyph, cp)) {
    error = {"glyph", "expected one character or \"U+\" and hex digits, got \"" + d.glyph + "\""};
    return false;
  }
  switch (d.badge) {
    case BadgeShape::CIRCLE: DrawCircle(img, d); break;
    case BadgeShape::ROUNDED_RECT: DrawRoundedRect(img, d, d.radius); break;
    case BadgeShape::NONE:
      // Clear pixels carry the glyph's colour so that filtering at its edge does not bring in
      // another one.
      for (Color& c : img.pixels) c = Color(glm::vec3(d.glyphColor), 0.0f);
      break;
  }
  // A 64x48 badge with scale 0.6 asks for 28.8 pixels.
  const float target = std::clamp(d.glyphScale, 0.05f, 1.0f) * float(std::min(img.width, img.height));
  int w = 0, h = 0;
  std::vector<float> ink;
  if (!RenderGlyph(cp, d.bold, target, w, h, ink, error)) return false;
  const int left = (img.width - w) / 2;
  const int bottom = (img.height - h) / 2;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      // Ink rows run top first and image rows bottom first, so row 0 lands on the highest y.
      const int x = left + col, y = bottom + (h - 1 - row);
      // The glyph's size is only close to the target, so at a scale near 1 it may overhang the
      // image.
      if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
      const float a = ink[size_t(row) * size_t(w) + size_t(col)] * d.glyphColor.a;
      img.At(x, y) = Over(Color(glm::vec3(d.glyphColor), a), img.At(x, y));
    }
  return true;
}

}  // namespace

bool ParseGlyph(std::string_view text, uint32_t& codepoint) {
  if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+') {
    uint32_t v = 0;
    for (size_t i = 2; i < text.size(); ++i) {
      const char c = text[i];
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      // Index 8 is the seventh digit, so v stays below 2^28 and cannot overflow before the range
      // check.
      if (digit < 0 || i > 8) return false;
      v = v * 16 + uint32_t(digit);
    }
    if (v == 0 || v > 0x10FFFF) return false;
    codepoint = v;
    return true;
  }
  // Text without a hex part lands here, so a lone "U" is an ordinary character.
  if (text.empty()) return false;
  size_t i = 0;
  const uint32_t cp = DecodeUtf8(text, i);
  // Leftover bytes mean more than one character. U+FFFD is refused as a literal, but can still be
  // named as "U+FFFD".
  if (i != text.size() || cp == 0xFFFD) return false;
  codepoint = cp;
  return true;
}

bool MeasureSprite(const SpriteDesc& desc, SpriteImage& out, SpriteError& error) {
  out = SpriteImage{};
  const int w = int(std::lround(desc.size.x)), h = int(std::lround(desc.size.y));
  // Tested after rounding, so a side of 3.5 becomes 4 and passes.
  if (w < 4 || h < 4 || w > kMaxSide || h > kMaxSide) {
    error = {"size", "expected a size between 4 and " + std::to_string(kMaxSide) + " pixels on each side"};
    return false;
  }
  if (desc.shape == SpriteShape::GLYPH_BADGE) {
    uint32_t cp = 0;
    if (!ParseGlyph(desc.glyph, cp)) {
      error = {"glyph", "expected one character or \"U+\" and hex digits, got \"" + desc.glyph + "\""};
      return false;
    }
    // The font is checked here as well, so a missing glyph is reported without drawing anything.
    const std::string path = desc.bold ? kDefaultBoldFontPath : kDefaultFontPath;
    const auto font = FontAtlas::LoadFont(path, error.message);
    if (!font) {
      error.field = "bold";
      return false;
    }
    if (!FontAtlas::HasGlyph(*font, cp)) {
      error = {"glyph", path + " has no glyph for " + HexCodepoint(cp)};
      return false;
    }
  }
  out.width = w;
  out.height = h;
  if (desc.shape == SpriteShape::ROUNDED_RECT) {
    const float r = std::clamp(desc.radius, 0.0f, float(std::min(w, h)) * 0.5f - 1.0f);
    // The extra 1 covers the clear margin around the box: radius 16 without a border gives 17.
    // Half the shorter side is the limit, so that opposite margins never overlap.
    const float m = std::min(std::ceil(std::max(r, desc.border) + 1.0f), float(std::min(w, h) / 2));
    out.border = glm::vec4(m);
  }
  if (desc.shape == SpriteShape::RING) {
    // As DrawRing: pixel centres this close to the centre lie half a pixel or more inside the
    // ring's inner edge, so they have no coverage.
    const float outer = float(std::min(w, h)) * 0.5f - 1.0f;
    // For 64 pixels and thickness 12 this is 31 - 12 - 0.5 = 18.5; a ring as thick as its radius
    // gives 0.
    out.hole = std::max(outer - std::clamp(desc.thickness, 0.5f, outer) - 0.5f, 0.0f);
  }
  return true;
}

bool RasteriseSprite(const SpriteDesc& desc, SpriteImage& out, SpriteError& error) {
  // Drawn into a local image and moved out at the end, so a failure never leaves a half-drawn
  // sprite in `out`.
  SpriteImage img;
  if (!MeasureSprite(desc, img, error)) {
    out = SpriteImage{};
    return false;
  }
  const int w = img.width, h = img.height;
  img.pixels.assign(size_t(w) * size_t(h), Color(0.0f));
  switch (desc.shape) {
    case SpriteShape::ROUNDED_RECT: DrawRoundedRect(img, desc, desc.radius); break;
    case SpriteShape::CIRCLE: DrawCircle(img, desc); break;
    case SpriteShape::RING: DrawRing(img, desc); break;
    case SpriteShape::GLYPH_BADGE:
      if (!DrawGlyphBadge(img, desc, error)) {
        out = SpriteImage{};
        return false;
      }
      break;
  }
  out = std::move(img);
  return true;
}

}  // namespace sky
