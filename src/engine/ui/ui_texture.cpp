#include "engine/ui/ui_texture.h"

#include <algorithm>
#include <atomic>

namespace sky {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}  // namespace

UiTexture::UiTexture(int width, int height, UiTextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format), id_(g_nextTextureId++) {
  pixels_.assign(ByteCount(), 0);
}

UiTexture::UiTexture(int width, int height, UiTextureFormat format, std::vector<uint8_t> pixels)
    : UiTexture(width, height, format) {
  if (pixels.size() == pixels_.size()) pixels_ = std::move(pixels);
}

UiTexture::UiTexture(int width, int height, UiTextureFormat format, Painter painter)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format), id_(g_nextTextureId++),
      painter_(std::move(painter)) {}

const std::vector<uint8_t>& UiTexture::pixels() const {
  if (pixels_.empty()) {
    if (painter_) pixels_ = painter_();
    // A painter that makes the wrong amount gives a blank texture rather than a short read.
    if (pixels_.size() != ByteCount()) pixels_.assign(ByteCount(), 0);
  }
  return pixels_;
}

void UiTexture::ReleasePixels() const {
  if (painter_) std::vector<uint8_t>().swap(pixels_);
}

uint8_t* UiTexture::At(int x, int y) {
  pixels();  // painted first if need be
  return &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * size_t(bytesPerPixel())];
}

glm::vec4 UiTexture::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
  const uint8_t* p = &pixels()[(size_t(y) * size_t(width_) + size_t(x)) * size_t(bytesPerPixel())];
  if (format_ == UiTextureFormat::Alpha8) return glm::vec4(1.0f, 1.0f, 1.0f, float(p[0]) / 255.0f);
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void UiTexture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = At(x, y);
  // Pixels set by hand are no longer the painter's: they stay.
  painter_ = nullptr;
  if (format_ == UiTextureFormat::Alpha8) p[0] = ColorChannelToByte(c.a);
  else ColorToRgba8(c, p);
}

const UiTexture& UiTexture::White() {
  static const UiTexture* white = [] {
    auto* t = new UiTexture(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) t->SetPixel(x, y, kWhite);
    t->whiteUv = {0.5f, 0.5f};
    return t;
  }();
  return *white;
}

}  // namespace sky
