/*
 * Draw collects the non-empty texts of one world, lays their glyphs out as quads in shared vertex
 * and index lists, uploads these once and then issues one draw per text, since the outline
 * uniforms differ between texts. EnsureAtlas must succeed first, as both the layout and the
 * texture come from the atlas.
 */
#include "engine/render/text_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/live_list.h"
#include "engine/render/world_text.h"

namespace sky {

TextPass::~TextPass() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool TextPass::EnsureAtlas() {
  if (atlas_) return true;
  // A failed build is remembered, so the error is logged once and the build is not tried again
  // every frame.
  if (atlasFailed_) return false;
  FontAtlasOptions options;
  options.mode = FontAtlasMode::Sdf;
  options.pixelHeight = 48;
  options.sdfSpread = 6;
  std::string error;
  atlas_ = FontAtlas::Build(options, error);
  if (!atlas_) {
    atlasFailed_ = true;
    Log::Error("render: world text is not drawn: " + error);
    return false;
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows hold one byte per pixel and need not be a multiple of 4 wide; the default alignment of 4
  // would then skew the image.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_->width(), atlas_->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas_->pixels().data());
  // Only level 0 is uploaded, so the filter must not ask for mipmaps; GL's default does, and the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

void TextPass::Draw(RenderContext& ctx, const World& world) {
  std::vector<const WorldText*> texts;
  for (WorldText* t : LiveList<WorldText>::Get().items())
    if (&t->world() == &world && !t->text.empty()) texts.push_back(t);
  if (texts.empty() || !EnsureAtlas()) return;
  GlProgram* program = ctx.programs.Get("strip", "text");
  if (!program) return;

  struct Item {
    const WorldText* text;
    size_t firstIndex, indexCount;
  };
  std::vector<Item> items;
  vertices_.clear();
  indices_.clear();
  const FontAtlas& a = *atlas_;
  for (const WorldText* t : texts) {
    const glm::vec3 origin = t->transform().position();
    // World units per atlas pixel: with an atlas pixel height of 48, size 1 at scale 1 gives 1/48.
    // Only the y scale counts, so uneven scaling does not stretch the letters.
    const float k = t->size * std::fabs(t->transform().lossyScale().y) / a.pixelHeight();
    const float width = a.MeasureWidth(t->text);
    // The line box (ascent above the baseline, descent below) centred on the object.
    const glm::vec2 pen(-width * 0.5f, (a.ascent() - a.descent()) * 0.5f);
    const size_t firstIndex = indices_.size();
    const glm::vec3 normal = -ctx.camera.forward;
    for (const GlyphQuad& q : a.LayoutLine(t->text, pen)) {
      const uint32_t v = uint32_t(vertices_.size());
      // Layout y grows downwards, which is why it is subtracted along the camera's up below. The
      // corners run bottom left, bottom right, top right, top left, and the uvs must keep the same
      // order.
      const glm::vec2 corners[4] = {{q.min.x, q.max.y}, {q.max.x, q.max.y}, {q.max.x, q.min.y}, {q.min.x, q.min.y}};
      const glm::vec2 uvs[4] = {{q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMin.x, q.uvMin.y}};
      for (int c = 0; c < 4; ++c) {
        const glm::vec3 p = origin + ctx.camera.right * (corners[c].x * k) - ctx.camera.up * (corners[c].y * k);
        vertices_.push_back({{p.x, p.y, p.z}, {normal.x, normal.y, normal.z},
                             {t->color.r, t->color.g, t->color.b, t->color.a}, {uvs[c].x, uvs[c].y}});
      }
      // Two triangles share the diagonal from v to v + 2. The indices count from the start of the
      // shared vertex list, not from this text's first vertex.
      indices_.insert(indices_.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    items.push_back({t, firstIndex, indices_.size() - firstIndex});
  }
  geometry_.Upload(vertices_, indices_);

  ctx.Use(*program);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glUniform1i(program->Uniform("uAtlas"), 0);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage is kept: a half-transparent texel over
  // alpha 1 leaves 1, where the colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Distance units of the atlas: 0.5 over sdfSpread pixels.
  const float perPixel = 0.5f / float(a.options().sdfSpread);
  for (const Item& item : items) {
    // outlineWidth is a fraction of the text height. With height 48 and spread 6, a width of 0.05
    // is 2.4 pixels, or 0.2 in atlas units; the cap of 0.45 stays just inside the 0.5 that the
    // spread covers.
    const float outline = std::clamp(item.text->outlineWidth * a.pixelHeight() * perPixel, 0.0f, 0.45f);
    glUniform1f(program->Uniform("uOutline"), outline);
    glUniform4fv(program->Uniform("uOutlineColor"), 1, glm::value_ptr(item.text->outlineColor));
    geometry_.Draw(item.firstIndex, item.indexCount);
    ctx.stats->drawCalls++;
  }
  // Depth testing and depth writes are switched back on here; blending and culling keep the values
  // set above.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

}  // namespace sky
