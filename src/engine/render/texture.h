#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/reflect/enum_table.h"

namespace sky {

SKY_ENUM(TextureFilter, Linear, Nearest)
SKY_ENUM(TextureWrap, Repeat, Clamp)

// RGBA8 pixels on the CPU, first row first (row 0 is v = 0). The renderer uploads a texture on
// first use and again when version() changes. Textures are shared (materials hold them by
// shared_ptr), so make them with std::make_shared. A texture may be drawn on first use: its
// pixels are made by a painter when something first reads or writes them (main thread only).
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  static constexpr const char* kResourceKind = "texture";
  using Painter = std::function<void(Texture&)>;

  Texture(int width, int height, const Color& fill = kWhite);
  // A texture whose pixels `paint` sets (through SetPixel) when they are first needed.
  Texture(int width, int height, Painter paint);
  Texture(const Texture& other);
  Texture& operator=(const Texture&) = delete;

  std::string name;
  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Repeat;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const {
    Paint();
    return pixels_;
  }
  // The pixels have been made (always, but for a painter not run yet).
  bool painted() const { return !painter_; }
  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;
  void MarkChanged() { ++version_; }

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

 private:
  void Paint() const {
    if (painter_) RunPainter();
  }
  void RunPainter() const;

  int width_, height_;
  mutable std::vector<uint8_t> pixels_;
  mutable Painter painter_;
  uint64_t id_;
  uint64_t version_ = 0;
};

}  // namespace sky
