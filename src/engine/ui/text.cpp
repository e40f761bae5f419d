/*
 * Lays out a label's text and turns it into quads. Drawing and size queries share LayoutFor, which
 * keeps one layout keyed on text, style and rectangle. Colours and effects are applied as quads
 * are emitted, so changing them costs no new layout.
 */
#include "engine/ui/text.h"

#include "engine/assets/asset_database.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/sprite.h"

namespace sky {

TextSettings Text::Settings() const {
  TextSettings s;
  s.font = UiFont::Get(font);
  s.fontSize = fontSize;
  s.alignment = alignment;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  return s;
}

// The reference points at the single cache entry: a call with another rectangle or wrap flag
// overwrites what it refers to.
const TextLayout& Text::LayoutFor(const UiRect& rect, bool wrapLines) const {
  CacheKey key{text_.value, font, fontSize, lineSpacing, alignment, wrapLines, richText, rect};
  if (cacheValid_ && key == cacheKey_) return cache_;
  TextSettings s = Settings();
  s.wrap = wrapLines;
  const AssetDatabase* assets = gameObject().world().assets();
  const SpriteLookup lookup = [assets](const std::string& name) -> const Sprite* {
    return assets ? assets->Resource<Sprite>(SpriteId(name)) : nullptr;
  };
  std::vector<std::string> unknown;
  cache_ = LayoutText(text_.value, s, rect, lookup, &unknown);
  // Reached only on a rebuild, so cache hits do not repeat the warning.
  for (const std::string& name : unknown)
    Log::Warning("Text \"" + gameObject().name() + "\": unknown sprite \"" + name + "\"");
  cacheKey_ = std::move(key);
  cacheValid_ = true;
  return cache_;
}

const TextLayout& Text::layout() const { return LayoutFor(rect(), wrap); }

float Text::preferredWidth() const { return LayoutFor(UiRect{}, false).size.x; }
float Text::preferredHeight() const { return LayoutFor(UiRect{}, false).size.y; }

void Text::PopulateMesh(UiMesh& mesh, const UiRect& rect) {
  const TextLayout& l = LayoutFor(rect, wrap);
  if (l.quads.empty()) return;
  auto emit = [&](glm::vec2 offset, const Color& c, bool withSprites) {
    for (const TextQuad& q : l.quads) {
      if (q.isSprite && !withSprites) continue;
      // Icons keep their own colours; only the text's opacity reaches them.
      const Color qc = q.isSprite ? Color(1, 1, 1, c.a) : c;
      mesh.AddQuad(q.texture, q.min + offset, q.max + offset, q.uv, qc);
    }
  };
  // Multiplying the opacities fades the effect with the text: 0.5 and 0.5 give 0.25.
  const Color effectTint(glm::vec3(effectColor), effectColor.a * color.a);
  if (effect == TextEffect::OUTLINE) {
    const glm::vec2 d = glm::abs(effectDistance);
    // Eight shifted copies surround the text; abs makes the distance a width, whatever its sign.
    for (int y = -1; y <= 1; ++y)
      for (int x = -1; x <= 1; ++x)
        if (x || y) emit(glm::vec2(float(x), float(y)) * d, effectTint, false);
  } else if (effect == TextEffect::SHADOW) {
    emit(effectDistance, effectTint, false);
  }
  // Emitted last so that the text lies over its effect; icons are added only here.
  emit(glm::vec2(0.0f), color, true);
}

}  // namespace sky
