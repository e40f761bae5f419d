/*
 * Turns a TrueType file into one packed single-channel image with metrics for each glyph, then
 * measures and lays out text from them. Build gets the font from a process-wide cache, rasterises
 * the requested codepoints, packs the bitmaps into an area that doubles until they fit, then
 * copies the pixels and records texture coordinates. Measuring and layout walk a string with the
 * same decoding, fallback, kerning and advance steps, so a change to one has to be made in the
 * other for widths to match the drawn text.
 */
#include "engine/render/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

// Static linkage keeps this copy private to the atlas builder (so another user of stb_truetype
// cannot clash with it); the parts it does not call are then unused.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/platform/file_io.h"

namespace sky {

// The parsed info points into the mapped bytes, so both sit in one object and share its lifetime.
class FontFile {
 public:
  MappedFile file;  // stb_truetype reads the font in place
  stbtt_fontinfo info{};
};

namespace {

struct Bitmap {
  uint32_t codepoint = 0;
  int w = 0, h = 0;
  int xoff = 0, yoff = 0;
  float advance = 0;
  std::vector<uint8_t> pixels;
  int x = 0, y = 0;  // placement in the atlas
};

Bitmap Rasterise(const stbtt_fontinfo& info, float scale, uint32_t cp, const FontAtlasOptions& o) {
  Bitmap b;
  b.codepoint = cp;
  int advance = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&info, int(cp), &advance, &lsb);
  b.advance = float(advance) * scale;
  unsigned char* data = nullptr;
  if (o.mode == FontAtlasMode::Sdf) {
    // The stored value changes by this much per pixel of distance: a spread of 6 gives about 21.3,
    // so 128 on the outline falls to 0 six pixels outside. The max keeps a spread of 0 from
    // dividing by zero.
    const float perPixel = 128.0f / float(std::max(1, o.sdfSpread));
    data = stbtt_GetCodepointSDF(&info, scale, int(cp), o.sdfSpread, 128, perPixel, &b.w, &b.h, &b.xoff, &b.yoff);
  } else {
    data = stbtt_GetCodepointBitmap(&info, scale, scale, int(cp), &b.w, &b.h, &b.xoff, &b.yoff);
  }
  // A glyph without an outline, such as a space, yields no data. Its size becomes 0, so packing
  // and layout pass over it, but its advance is kept.
  if (data) {
    b.pixels.assign(data, data + size_t(b.w) * size_t(b.h));
    stbtt_FreeBitmap(data, nullptr);
  } else {
    b.w = b.h = 0;
  }
  return b;
}

// Shelf packing, tallest first, into a width x height area; false when it does not fit.
bool Pack(std::vector<Bitmap*>& order, int width, int height, int padding) {
  // The next free corner and the tallest bitmap on the current shelf. With padding 1 and width
  // 128, two 60-wide bitmaps land at x = 1 and x = 62; a third would start at 123, so it opens a
  // new shelf.
  int x = padding, y = padding, shelf = 0;
  for (Bitmap* b : order) {
    if (b->w == 0) continue;
    if (x + b->w + padding > width) {
      x = padding;
      y += shelf + padding;
      shelf = 0;
    }
    // Failing midway leaves some placements written, which is harmless because the next attempt
    // sets them again from the start.
    if (b->w + 2 * padding > width || y + b->h + padding > height) return false;
    b->x = x;
    b->y = y;
    x += b->w + padding;
    shelf = std::max(shelf, b->h);
  }
  return true;
}

}  // namespace

FontAtlas::~FontAtlas() = default;

std::shared_ptr<const FontFile> FontAtlas::LoadFont(const std::string& path, std::string& error) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const FontFile>> fonts;  // kept for the process: a few files
  // Held through the whole load, so two threads asking for the same path cannot both map and parse
  // it. Failures are not remembered and are tried again on the next call.
  std::lock_guard<std::mutex> lock(mutex);
  auto it = fonts.find(path);
  if (it != fonts.end()) return it->second;
  auto font = std::make_shared<FontFile>();
  std::string why;
  if (!MapFile(path, font->file, why)) {
    error = path + ": cannot read the font file";
    return nullptr;
  }
  const std::string_view bytes = font->file.bytes();
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // An empty file is turned away first, because the library reads header bytes without knowing the
  // length.
  const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&font->info, data, offset)) {
    error = path + ": not a TrueType font";
    return nullptr;
  }
  fonts.emplace(path, font);
  return font;
}

bool FontAtlas::HasGlyph(const FontFile& font, uint32_t codepoint) {
  return stbtt_FindGlyphIndex(&font.info, int(codepoint)) != 0;
}

std::unique_ptr<FontAtlas> FontAtlas::Build(const FontAtlasOptions& options, std::string& error) {
  auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
  atlas->options_ = options;
  atlas->font_ = LoadFont(options.fontPath, error);
  if (!atlas->font_) return nullptr;
  const FontFile& font = *atlas->font_;
  if (!(options.pixelHeight > 0)) {
    error = options.fontPath + ": the pixel height must be positive";
    return nullptr;
  }

  atlas->scale_ = stbtt_ScaleForPixelHeight(&font.info, options.pixelHeight);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &lineGap);
  atlas->ascent_ = float(ascent) * atlas->scale_;
  // The library reports descent as negative below the baseline; the sign is flipped to keep the
  // stored value positive.
  atlas->descent_ = -float(descent) * atlas->scale_;
  atlas->lineGap_ = float(lineGap) * atlas->scale_;

  std::vector<Bitmap> bitmaps;
  for (auto [first, last] : options.ranges)
    for (uint32_t cp = first; cp <= last; ++cp) {
      // Codepoints the font lacks are left out so that Find falls back to '?'. A requested '?' is
      // kept even when missing, as the font's missing-glyph box, to give that fallback something
      // to return.
      if (stbtt_FindGlyphIndex(&font.info, int(cp)) == 0 && cp != '?') continue;
      bitmaps.push_back(Rasterise(font.info, atlas->scale_, cp, options));
    }

  const bool spot = options.whiteSpot > 0;
  // The spot has to be pushed last: the copy loop below recognises it by its position and keeps it
  // out of the glyph table.
  if (spot) {
    Bitmap white;
    white.w = white.h = std::min(options.whiteSpot, 64);
    white.pixels.assign(size_t(white.w) * size_t(white.h), 255);
    bitmaps.push_back(std::move(white));
  }

  std::vector<Bitmap*> order;
  // Pointers are taken only once the vector has stopped growing, since another push_back could
  // move the bitmaps.
  for (auto& b : bitmaps) order.push_back(&b);
  // Tallest first means the first bitmap on a shelf sets its height; the stable sort keeps equal
  // heights in codepoint range order, so the layout is repeatable.
  std::stable_sort(order.begin(), order.end(), [](const Bitmap* a, const Bitmap* b) { return a->h > b->h; });
  int w = 128, h = 128;
  while (!Pack(order, w, h, options.padding)) {
    if (w >= 4096 && h >= 4096) {
      error = options.fontPath + ": the glyphs do not fit in a 4096x4096 atlas";
      return nullptr;
    }
    // Doubling the smaller side, width first, goes 128x128, 256x128, 256x256 and so on.
    if (w <= h) w *= 2;
    else h *= 2;
  }

  atlas->width_ = w;
  atlas->height_ = h;
  atlas->pixels_.assign(size_t(w) * size_t(h), 0);
  for (size_t i = 0; i < bitmaps.size(); ++i) {
    const Bitmap& b = bitmaps[i];
    for (int row = 0; row < b.h; ++row)
      std::copy_n(b.pixels.begin() + ptrdiff_t(row) * b.w, b.w,
                  atlas->pixels_.begin() + ptrdiff_t(b.y + row) * w + b.x);
    if (spot && i + 1 == bitmaps.size()) {
      // Sampling the middle keeps filtering away from the neighbouring pixels. A spot of side 8 at
      // (100, 20) in a 256x128 atlas gives (104/256, 24/128).
      atlas->whiteUv_ = (glm::vec2(b.x, b.y) + glm::vec2(b.w) * 0.5f) / glm::vec2(w, h);
      break;
    }
    FontGlyph g;
    g.codepoint = b.codepoint;
    g.size = {float(b.w), float(b.h)};
    g.offset = {float(b.xoff), float(b.yoff)};
    g.advance = b.advance;
    g.uvMin = {float(b.x) / float(w), float(b.y) / float(h)};
    g.uvMax = {float(b.x + b.w) / float(w), float(b.y + b.h) / float(h)};
    atlas->glyphs_[b.codepoint] = g;
  }
  return atlas;
}

const FontGlyph* FontAtlas::Find(uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return &it->second;
  it = glyphs_.find('?');
  return it == glyphs_.end() ? nullptr : &it->second;
}

float FontAtlas::Kerning(uint32_t left, uint32_t right) const {
  return float(stbtt_GetCodepointKernAdvance(&font_->info, int(left), int(right))) * scale_;
}

float FontAtlas::MeasureWidth(std::string_view utf8) const {
  float width = 0;
  uint32_t previous = 0;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = DecodeUtf8(utf8, i);
    const FontGlyph* g = Find(cp);
    if (!g) continue;
    // Zero means no glyph has been placed yet, so the first one gets no kerning. Kerning uses the
    // codepoints of the text, even where '?' stands in for the glyph.
    if (previous) width += Kerning(previous, cp);
    width += g->advance;
    previous = cp;
  }
  return width;
}

std::vector<GlyphQuad> FontAtlas::LayoutLine(std::string_view utf8, glm::vec2 pen) const {
  std::vector<GlyphQuad> quads;
  uint32_t previous = 0;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = DecodeUtf8(utf8, i);
    const FontGlyph* g = Find(cp);
    if (!g) continue;
    if (previous) pen.x += Kerning(previous, cp);
    // Blanks make no quad but still move the pen below.
    if (g->size.x > 0 && g->size.y > 0) {
      GlyphQuad q;
      q.min = pen + g->offset;
      q.max = q.min + g->size;
      q.uvMin = g->uvMin;
      q.uvMax = g->uvMax;
      quads.push_back(q);
    }
    pen.x += g->advance;
    previous = cp;
  }
  return quads;
}

// Needs i < s.size(), and moves i by at least one byte whatever the input, which is what ends the
// callers' loops. The lead byte's high bits tell how many continuation bytes follow, each adding
// six bits: C3 A9 starts with 3, then (3 << 6) | 0x29 gives 233, é.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
  constexpr uint32_t kReplacement = 0xFFFD;
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = byte(i);
  int extra = 0;
  uint32_t cp = 0;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + size_t(extra) >= s.size()) {  // cut short at the end
    i = s.size();
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    uint8_t cc = byte(i + size_t(k));
    // Stops on the offending byte without consuming it, so it is decoded next as a possible start
    // of a character.
    if ((cc & 0xC0) != 0x80) {
      i += size_t(k);
      return kReplacement;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}

}  // namespace sky
