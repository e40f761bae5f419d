#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sky {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// How glyph pixels are stored in the atlas.
enum class FontAtlasMode {
  Coverage,  // 0..255 ink coverage, ready for alpha blending
  Sdf,       // signed distance: 128 on the outline, +1 per (128 / sdfSpread) pixels inside
};

struct FontAtlasOptions {
  std::string fontPath = kDefaultBoldFontPath;
  float pixelHeight = 48.0f;  // ascent to descent, in atlas pixels
  // Inclusive codepoint ranges; the default covers ASCII and Latin-1 (French accents).
  std::vector<std::pair<uint32_t, uint32_t>> ranges = {{32, 126}, {160, 255}};
  FontAtlasMode mode = FontAtlasMode::Coverage;
  int sdfSpread = 6;  // Sdf: distance range in pixels on each side of the outline
  int padding = 1;    // empty pixels around each glyph
  // Side of a square of full coverage placed beside the glyphs (0: none), for untextured
  // quads drawn with the atlas.
  int whiteSpot = 0;
};

// One glyph, in atlas pixels at the atlas's pixel height. Layout is y down from the pen,
// which sits on the baseline.
struct FontGlyph {
  uint32_t codepoint = 0;
  glm::vec2 uvMin{0}, uvMax{0};  // texture coordinates; v = 0 is the atlas's first row
  glm::vec2 size{0};             // bitmap size (0 for blanks)
  glm::vec2 offset{0};           // pen position to the bitmap's top-left corner
  float advance = 0;             // pen advance to the next glyph
};

// A placed glyph of a laid-out line: pixel rectangle (y down) and its texture rectangle.
struct GlyphQuad {
  glm::vec2 min{0}, max{0};
  glm::vec2 uvMin{0}, uvMax{0};
};

// A font file read whole and parsed once per process, shared by every atlas made of it (the
// interface fonts, world text, each glyph sprite).
class FontFile;

// A single-channel glyph atlas rasterised on the CPU with stb_truetype. Needs no GL: the
// drawing code uploads pixels() as a one-channel texture.
class FontAtlas {
 public:
  // The shared parsed font at `path`; null with a reason when it cannot be read or parsed.
  static std::shared_ptr<const FontFile> LoadFont(const std::string& path, std::string& error);
  // Whether the font draws the codepoint (rather than its missing-glyph box).
  static bool HasGlyph(const FontFile& font, uint32_t codepoint);

  // Null with a reason when the font cannot be read or the glyphs do not fit in 4096x4096.
  static std::unique_ptr<FontAtlas> Build(const FontAtlasOptions& options, std::string& error);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // width * height, first row first
  // Hands the pixels over (to a texture that keeps them); the atlas has none afterwards.
  std::vector<uint8_t> TakePixels() { return std::move(pixels_); }
  // The centre of the white spot in texture coordinates; negative without one.
  glm::vec2 whiteUv() const { return whiteUv_; }
  FontAtlasMode mode() const { return options_.mode; }
  const FontAtlasOptions& options() const { return options_; }

  float pixelHeight() const { return options_.pixelHeight; }
  float ascent() const { return ascent_; }    // above the baseline, positive
  float descent() const { return descent_; }  // below the baseline, positive
  float lineHeight() const { return ascent_ + descent_ + lineGap_; }

  // The glyph of a codepoint; '?' for a codepoint outside the atlas (null only if '?' is too).
  const FontGlyph* Find(uint32_t codepoint) const;
  // Extra advance between two neighbouring codepoints (usually negative or 0).
  float Kerning(uint32_t left, uint32_t right) const;

  // Width of one line of UTF-8 text, kerning included.
  float MeasureWidth(std::string_view utf8) const;
  // Quads of one line of UTF-8 text with the pen starting at `pen` on the baseline (y down).
  std::vector<GlyphQuad> LayoutLine(std::string_view utf8, glm::vec2 pen = {0, 0}) const;

  const FontFile& font() const { return *font_; }

  ~FontAtlas();

 private:
  FontAtlas() = default;
  FontAtlasOptions options_;
  std::shared_ptr<const FontFile> font_;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  glm::vec2 whiteUv_{-1.0f};
  std::unordered_map<uint32_t, FontGlyph> glyphs_;
  float scale_ = 1;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

// Decodes the codepoint at s[i] and moves i past it; malformed bytes give U+FFFD.
uint32_t DecodeUtf8(std::string_view s, size_t& i);

}  // namespace sky
