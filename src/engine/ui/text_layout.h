#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/reflect.h"
#include "engine/ui/ui_rect.h"

namespace sky {

class UiFont;
class UiTexture;
struct Sprite;

SKY_ENUM(TextAnchor, UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT, MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT, LOWER_LEFT,
         LOWER_CENTER, LOWER_RIGHT)

struct TextSettings {
  const UiFont* font = nullptr;
  float fontSize = 48.0f;  // canvas units from the ascent to the descent
  TextAnchor alignment = TextAnchor::UPPER_LEFT;
  bool wrap = true;  // break lines at spaces (or inside a word too long for a line)
  float lineSpacing = 1.0f;
  bool richText = true;  // read <sprite name=X> tags instead of showing them
};

// One glyph or inline sprite placed in the text's rectangle; uv holds (u, v) at min, then at max.
struct TextQuad {
  glm::vec2 min{0}, max{0};
  glm::vec4 uv{0};
  const UiTexture* texture = nullptr;
  bool isSprite = false;
};

struct TextLayout {
  std::vector<TextQuad> quads;
  int lineCount = 0;
  std::vector<float> lineWidths;
  glm::vec2 size{0};  // the widest line and the height of all lines
};

using SpriteLookup = std::function<const Sprite*(const std::string& name)>;

// Lays a text out in `rect` (the element's own space, y up). Inline sprites are as tall as
// the font and keep their aspect; names the lookup does not know are listed in
// `unknownSprites` and left out.
TextLayout LayoutText(std::string_view text, const TextSettings& settings, const UiRect& rect,
                      const SpriteLookup& lookup, std::vector<std::string>* unknownSprites = nullptr);

}  // namespace sky
