#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/sprite_desc.h"

namespace sky {

// A sprite drawn on the CPU, rows bottom first, straight (not premultiplied) alpha.
struct SpriteImage {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;
  glm::vec4 border{0};  // slicing margins, pixels
  float hole = 0;       // radius about the centre within which every pixel is clear (rings), pixels

  const Color& At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  Color& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Why a description cannot be drawn: the field at fault and what is wrong with it.
struct SpriteError {
  std::string field;
  std::string message;
};

// Checks a description as RasteriseSprite would and gives the image's size and slicing
// margins without drawing (no pixels); false with the reason.
bool MeasureSprite(const SpriteDesc& desc, SpriteImage& out, SpriteError& error);

// Draws a described sprite; false with the reason (and an empty image) when it cannot be
// drawn: a bad size, a glyph that is not one character or that the font lacks.
bool RasteriseSprite(const SpriteDesc& desc, SpriteImage& out, SpriteError& error);

// The codepoint a glyph field names: a single character, or "U+" and hex digits.
bool ParseGlyph(std::string_view text, uint32_t& codepoint);

}  // namespace sky
