#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/math/color.h"

namespace sky {

// An RGBA image made on the CPU for the interface (a sprite atlas, a font atlas). Row 0 is
// v = 0. The drawing code uploads it again whenever `revision` moves on; `id` names it for
// the GPU cache and is never reused.
class UiTexture {
 public:
  UiTexture(int width, int height);
  UiTexture(const UiTexture&) = delete;
  UiTexture& operator=(const UiTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t id() const { return id_; }
  uint64_t revision() const { return revision_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  glm::vec4 Pixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  void MarkChanged() { ++revision_; }

  // Texture coordinates of an opaque white spot, for untextured quads drawn in the same batch;
  // negative when the texture has none.
  glm::vec2 whiteUv{-1.0f};
  // The font atlas is drawn smaller than it is rasterised: mipmaps keep it smooth.
  bool mipmaps = false;

  // A small opaque white texture.
  static const UiTexture& White();

 private:
  int width_, height_;
  uint64_t id_;
  uint64_t revision_ = 1;
  std::vector<uint8_t> pixels_;
};

}  // namespace sky
