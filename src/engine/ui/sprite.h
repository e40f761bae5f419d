#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/ui/ui_texture.h"

namespace sky {

// A picture in an interface atlas, referenced by id ("sprites/coin") from Image fields and by
// name from text markup (<sprite name=coin>).
struct Sprite {
  static constexpr const char* kResourceKind = "sprite";

  std::string name;
  std::shared_ptr<const UiTexture> texture;
  glm::vec4 uv{0, 0, 1, 1};  // uMin, vMin, uMax, vMax
  glm::vec2 size{0};         // pixels
  // Left, bottom, right, top margins in pixels that a sliced image keeps unscaled.
  glm::vec4 border{0};
  // Radius in pixels about the centre within which the sprite is clear (a ring's hole), or 0.
  float hole = 0;
};

// The resource id of a sprite name.
inline std::string SpriteId(const std::string& name) { return "sprites/" + name; }

}  // namespace sky
