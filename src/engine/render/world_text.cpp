/*
 * Registers the fields of WorldText for reflection under their names, giving `text` a range up to
 * kMaxTextLength.
 */
#include "engine/render/world_text.h"

namespace sky {

void WorldText::Reflect(TypeBuilder<WorldText>& t) {
  t.Field("text", &WorldText::text, Range(0, kMaxTextLength))
      .Field("size", &WorldText::size)
      .Field("color", &WorldText::color)
      .Field("outlineColor", &WorldText::outlineColor)
      .Field("outlineWidth", &WorldText::outlineWidth);
}

}  // namespace sky
