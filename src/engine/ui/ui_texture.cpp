#include "engine/ui/ui_texture.h"

#include <algorithm>
#include <atomic>

namespace sky {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}  // namespace

UiTexture::UiTexture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(g_nextTextureId++),
      pixels_(size_t(width_) * size_t(height_) * 4, 0) {}

glm::vec4 UiTexture::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
  const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void UiTexture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  ColorToRgba8(c, p);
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
