/*
 * Keeps interface images on the CPU in one byte vector, which starts zeroed, is handed in, or is
 * made by a painter on first read. Access goes through pixels(), which fills an empty vector
 * first, so reads and edits work after a release too. SetPixel leaves the revision alone, so
 * MarkChanged has to follow a round of edits before the drawing code uploads them. HalveImage
 * stands apart and works on plain byte arrays.
 */
#include "engine/ui/ui_texture.h"

#include <algorithm>
#include <atomic>

namespace sky {
namespace {
// Starts at 1, so no texture gets id 0; atomic, so textures made on different threads still get
// different ids.
std::atomic<uint64_t> g_nextTextureId{1};
}  // namespace

// Sides are clamped to at least 1, so ByteCount is never 0 and an empty pixels_ can only mean "not
// painted yet" or "released".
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
  // Swapping with an empty temporary gives the memory back; clear() would keep the capacity. Data
  // pointers taken from pixels() earlier are dead after this.
  if (painter_) std::vector<uint8_t>().swap(pixels_);
}

uint8_t* UiTexture::At(int x, int y) {
  pixels();  // painted first if need be
  // No bounds check here: SetPixel tests x and y first. In a 4-wide Rgba8 texture, (1, 2) starts
  // at byte (2 * 4 + 1) * 4 = 36.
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
  // Must run before the painter is dropped: on a released texture At paints the image again, and
  // without the painter it would come back blank.
  uint8_t* p = At(x, y);
  // Pixels set by hand are no longer the painter's: they stay.
  painter_ = nullptr;
  if (format_ == UiTextureFormat::Alpha8) p[0] = ColorChannelToByte(c.a);
  else ColorToRgba8(c, p);
}

std::vector<uint8_t> HalveImage(const std::vector<uint8_t>& pixels, int width, int height, int channels,
                                int& halfWidth, int& halfHeight) {
  halfWidth = std::max(1, width / 2);
  halfHeight = std::max(1, height / 2);
  std::vector<uint8_t> out(size_t(halfWidth) * size_t(halfHeight) * size_t(channels));
  // Too little input gives a zeroed image of the halved size instead of a read past the end.
  if (pixels.size() < size_t(width) * size_t(height) * size_t(channels)) return out;
  const auto at = [&](int x, int y, int c) { return unsigned(pixels[(size_t(y) * size_t(width) + size_t(x)) * size_t(channels) + size_t(c)]); };
  for (int y = 0; y < halfHeight; ++y) {
    // The clamp matters for a side of 1, where both samples fall on row 0.
    const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < halfWidth; ++x) {
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      // Adding 2 before dividing by 4 rounds to nearest: 0, 0, 1, 1 gives 4 / 4 = 1, where plain
      // division would give 0.
      for (int c = 0; c < channels; ++c)
        out[(size_t(y) * size_t(halfWidth) + size_t(x)) * size_t(channels) + size_t(c)] =
            uint8_t((at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
    }
  }
  return out;
}

const UiTexture& UiTexture::White() {
  // Built on the first call and never deleted, so the reference stays valid until the process
  // ends.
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
