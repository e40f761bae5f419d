#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/math/color.h"

namespace sky {

// How a UiTexture keeps its pixels.
enum class UiTextureFormat {
  Rgba8,   // four bytes a pixel
  Alpha8,  // one byte a pixel: white ink, the byte is its alpha (a font atlas)
};

// An image made on the CPU for the interface (a sprite atlas, a font atlas). Row 0 is v = 0.
// The drawing code uploads it again whenever `revision` moves on; `id` names it for the GPU
// cache and is never reused.
//
// A texture made by a painter draws its pixels on first use, and its CPU copy may be let go
// once the GPU has its own (ReleasePixels): the next use paints it again.
class UiTexture {
 public:
  // Makes the pixels of a width x height texture of the given format, first row first.
  using Painter = std::function<std::vector<uint8_t>()>;

  UiTexture(int width, int height, UiTextureFormat format = UiTextureFormat::Rgba8);
  // Takes `pixels` as they are; a size that does not match the texture leaves it blank.
  UiTexture(int width, int height, UiTextureFormat format, std::vector<uint8_t> pixels);
  UiTexture(int width, int height, UiTextureFormat format, Painter painter);
  UiTexture(const UiTexture&) = delete;
  UiTexture& operator=(const UiTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  UiTextureFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == UiTextureFormat::Alpha8 ? 1 : 4; }
  uint64_t id() const { return id_; }
  uint64_t revision() const { return revision_; }
  // width * height * bytesPerPixel bytes; painted first when the copy was let go.
  const std::vector<uint8_t>& pixels() const;
  // Whether the CPU copy is there now (false before a painter's first use and after a release).
  bool hasPixels() const { return !pixels_.empty(); }

  // As straight-alpha colour; an Alpha8 pixel reads as white with its alpha.
  glm::vec4 Pixel(int x, int y) const;
  // An Alpha8 texture keeps only the alpha.
  void SetPixel(int x, int y, const Color& c);
  void MarkChanged() { ++revision_; }
  // Lets the CPU copy go when a painter can make it again; a texture without one keeps it.
  void ReleasePixels() const;

  // Texture coordinates of an opaque white spot, for untextured quads drawn in the same batch;
  // negative when the texture has none.
  glm::vec2 whiteUv{-1.0f};
  // The font atlas is drawn smaller than it is rasterised: mipmaps keep it smooth.
  bool mipmaps = false;

  // A small opaque white texture.
  static const UiTexture& White();

 private:
  size_t ByteCount() const { return size_t(width_) * size_t(height_) * size_t(bytesPerPixel()); }
  uint8_t* At(int x, int y);

  int width_, height_;
  UiTextureFormat format_;
  uint64_t id_;
  uint64_t revision_ = 1;
  Painter painter_;
  // A cache of what the painter makes, for a painted texture.
  mutable std::vector<uint8_t> pixels_;
};

// The next mipmap level of an image of `channels` bytes a pixel, first row first: half the size,
// each pixel the rounded mean of the 2 x 2 block under it. An odd side leaves its last row or
// column out; a side of 1 stays 1.
std::vector<uint8_t> HalveImage(const std::vector<uint8_t>& pixels, int width, int height, int channels,
                                int& halfWidth, int& halfHeight);

}  // namespace sky
