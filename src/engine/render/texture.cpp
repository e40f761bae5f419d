/*
 * Keeps pixels as four bytes each, filled at construction or made later by a painter. Reads and
 * writes go through Paint, which runs a pending painter once. Writing pixels leaves the version
 * alone, so the caller has to call MarkChanged afterwards for a new upload.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace sky {
namespace {
uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{0};
  return ++next;
}
}  // namespace

Texture::Texture(int width, int height, const Color& fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(NextTextureId()) {
  pixels_.resize(size_t(width_) * size_t(height_) * 4);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, fill);
}

Texture::Texture(int width, int height, Painter paint)
    : width_(std::max(1, width)), height_(std::max(1, height)), painter_(std::move(paint)), id_(NextTextureId()) {}

void Texture::RunPainter() const {
  // The painter is taken out and cleared before it runs, because its own SetPixel calls come back
  // through Paint and would otherwise start it again. Pixels it leaves unset stay transparent
  // black.
  Painter paint = std::move(painter_);
  painter_ = nullptr;
  pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
  paint(const_cast<Texture&>(*this));
}

// Reading other.pixels() runs a pending painter first, so the copy holds finished pixels and no
// painter. It gets its own id and starts at version 0.
Texture::Texture(const Texture& other)
    : std::enable_shared_from_this<Texture>(),
      name(other.name),
      filter(other.filter),
      wrap(other.wrap),
      width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels()),
      id_(NextTextureId()) {}

void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Paint();
  // Four bytes per pixel, row by row: in a texture 4 wide, pixel (1, 2) starts at byte 36.
  uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  ColorToRgba8(c, p);
}

Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  Paint();
  const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

}  // namespace sky
