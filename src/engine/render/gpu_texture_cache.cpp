/*
 * Keeps one GL texture per texture id, uploading when the id is new or its version has changed,
 * and deletes those left unused. Get stamps the frame that DropUnused measures age from, so both
 * need the same frame counter.
 */
#include "engine/render/gpu_texture_cache.h"

namespace sky {
namespace {

void Upload(GLuint id, const Texture& t) {
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
  GLint filter = t.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  GLint wrap = t.wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  // Only level 0 is uploaded, so the minifying filter must be one without mipmaps; GL's default
  // would leave the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

GpuTextureCache::~GpuTextureCache() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
}

GLuint GpuTextureCache::Get(const Texture& texture, int64_t frame) {
  auto [it, fresh] = entries_.try_emplace(texture.id());
  Entry& e = it->second;
  e.lastUsed = frame;
  if (fresh) {
    glGenTextures(1, &e.id);
    Upload(e.id, texture);
    e.version = texture.version();
  } else if (e.version != texture.version()) {
    Upload(e.id, texture);
    e.version = texture.version();
  }
  return e.id;
}

void GpuTextureCache::DropUnused(int64_t frame, int64_t maxAge) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With a maxAge of 60, an entry last used at frame 100 survives frame 160 and goes at 161.
    if (frame - it->second.lastUsed > maxAge) {
      glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sky
