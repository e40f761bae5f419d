#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/field_traits.h"

namespace sky {

// One piece of a marked-up text: a run of plain UTF-8, or an inline sprite.
struct MarkupPiece {
  bool isSprite = false;
  std::string text;  // the run, or the sprite name
};

// Splits a text into plain runs and <sprite name=X> tags (the name may be quoted, the tag may
// end with "/>"). Any other '<' is plain text. A tag that starts "<sprite" but is not well
// formed stays plain text and is described in `errors`.
std::vector<MarkupPiece> ParseMarkup(std::string_view text, std::vector<std::string>* errors = nullptr);

// The names of the sprites a text shows, in order.
std::vector<std::string> SpriteNamesIn(std::string_view text);

// A text field whose markup is checked when it is loaded: a malformed tag, or a sprite name
// that is no loaded sprite, is an authoring fault reported with the file and JSON pointer.
struct MarkupString {
  std::string value;
  bool operator==(const MarkupString&) const = default;
};

namespace markup_detail {
void LoadMarkup(MarkupString& f, const nlohmann::json& v, LoadContext& ctx);
}

template <>
struct FieldTraits<MarkupString> {
  static std::string Describe() { return "a string (markup: <sprite name=X>)"; }
  static void Load(MarkupString& f, const nlohmann::json& v, LoadContext& ctx) { markup_detail::LoadMarkup(f, v, ctx); }
  static void Save(const MarkupString& f, nlohmann::json& out, const SaveContext&) { out = f.value; }
  static constexpr bool kHasRefs = false;
};

}  // namespace sky
