#pragma once
#include "engine/render/gl.h"
#include <cstdint>
#include <unordered_map>

#include "engine/render/texture.h"

namespace sky {

// GL textures of the textures drawn lately, by texture id; re-uploaded when the version moves,
// dropped after a while unused.
class GpuTextureCache {
 public:
  ~GpuTextureCache();
  GLuint Get(const Texture& texture, int64_t frame);
  void DropUnused(int64_t frame, int64_t maxAge);

 private:
  struct Entry {
    GLuint id = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
  };
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace sky
