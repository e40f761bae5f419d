#pragma once
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_markup.h"
#include "engine/ui/ui_font.h"

namespace sky {

SKY_ENUM(TextEffect, NONE, OUTLINE, SHADOW)

// A text label in the element's rectangle: DejaVu Sans (regular or bold), sized in canvas
// units, aligned, wrapped at spaces, with an optional outline or drop shadow and inline
// <sprite name=X> icons as tall as the font.
class Text : public Graphic {
 public:
  FontStyle font = FontStyle::REGULAR;
  float fontSize = 48.0f;
  TextAnchor alignment = TextAnchor::MIDDLE_CENTER;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool richText = true;
  TextEffect effect = TextEffect::NONE;
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 effectDistance{2.0f, -2.0f};  // shadow offset, or outline width per axis

  const std::string& text() const { return text_.value; }
  void SetText(const std::string& text) { text_.value = text; }

  // The layout for the current rectangle (kept until something that shapes it changes).
  const TextLayout& layout() const;
  // Size of the text laid out without wrapping.
  float preferredWidth() const;
  float preferredHeight() const;

  void PopulateMesh(UiMesh& mesh, const UiRect& rect) override;

  static void Reflect(TypeBuilder<Text>& t) {
    t.template Base<Graphic>();
    t.Field("text", &Text::text_)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("richText", &Text::richText)
        .Field("effect", &Text::effect)
        .Field("effectColor", &Text::effectColor)
        .Field("effectDistance", &Text::effectDistance);
    t.Method("SetText", &Text::SetText);
    t.Validate(+[](const Text& text, LoadContext& ctx) {
      LoadContext::Scope s(ctx, "text");
      RangeCheck<std::string>::Check(text.text(), Range(0, kMaxTextLength), ctx);
    });
  }

 private:
  struct CacheKey {
    std::string text;
    FontStyle font = FontStyle::REGULAR;
    float fontSize = 0, lineSpacing = 0;
    TextAnchor alignment = TextAnchor::UPPER_LEFT;
    bool wrap = false, richText = false;
    UiRect rect;
    bool operator==(const CacheKey&) const = default;
  };
  const TextLayout& LayoutFor(const UiRect& rect, bool wrapLines) const;
  TextSettings Settings() const;

  MarkupString text_;
  mutable CacheKey cacheKey_;
  mutable TextLayout cache_;
  mutable bool cacheValid_ = false;
};

}  // namespace sky
