#pragma once
#include "engine/render/gl.h"
#include <memory>
#include <vector>

#include "engine/render/font_atlas.h"
#include "engine/render/render_context.h"
#include "engine/render/strip_geometry.h"

namespace sky {

class World;

// World texts as camera-facing glyph quads from a signed-distance atlas of the bold font,
// drawn over the scene with their outline. The atlas is built at the first text.
class TextPass {
 public:
  ~TextPass();
  void Draw(RenderContext& ctx, const World& world);

 private:
  bool EnsureAtlas();
  std::unique_ptr<FontAtlas> atlas_;
  bool atlasFailed_ = false;
  GLuint texture_ = 0;
  StripGeometry geometry_;
  std::vector<StripVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace sky
