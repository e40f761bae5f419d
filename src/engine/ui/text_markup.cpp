/*
 * Splits text into plain runs and sprite tags in one left-to-right scan, and checks those tags
 * when a markup field is loaded from JSON. ParseMarkup offers each "<sprite" to ReadSpriteTag,
 * which either consumes the whole tag or leaves the position alone so the characters stay text.
 * SpriteNamesIn and LoadMarkup both work from ParseMarkup's pieces, so they agree on what counts
 * as a tag.
 */
#include "engine/ui/text_markup.h"

#include <cctype>

#include "engine/ui/sprite.h"

namespace sky {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Reads a sprite tag starting at text[i] == '<'; on success returns the name and moves i past
// the tag.
bool ReadSpriteTag(std::string_view text, size_t& i, std::string& name) {
  // Scans with p and writes i only on success. `name` may be partly filled after a failure, so it
  // is meaningful only when the result is true.
  size_t p = i + 7;  // past "<sprite"
  auto skipSpaces = [&] {
    while (p < text.size() && IsSpace(text[p])) ++p;
  };
  // The blank is required, which keeps a longer word such as "<sprites" from passing as a tag.
  if (p >= text.size() || !IsSpace(text[p])) return false;
  skipSpaces();
  if (text.substr(p, 4) != "name") return false;
  p += 4;
  skipSpaces();
  if (p >= text.size() || text[p] != '=') return false;
  ++p;
  skipSpaces();
  if (p >= text.size()) return false;
  name.clear();
  if (text[p] == '"' || text[p] == '\'') {
    // Inside quotes, blanks, '/' and '>' belong to the name; without a closing quote the scan
    // reaches the end of the text and fails.
    const char quote = text[p++];
    while (p < text.size() && text[p] != quote) name += text[p++];
    if (p >= text.size()) return false;
    ++p;
  } else {
    while (p < text.size() && !IsSpace(text[p]) && text[p] != '>' && text[p] != '/') name += text[p++];
  }
  if (name.empty()) return false;
  skipSpaces();
  if (p < text.size() && text[p] == '/') ++p;
  if (p >= text.size() || text[p] != '>') return false;
  i = p + 1;
  return true;
}

}  // namespace

std::vector<MarkupPiece> ParseMarkup(std::string_view text, std::vector<std::string>* errors) {
  std::vector<MarkupPiece> pieces;
  auto appendText = [&](std::string_view run) {
    if (run.empty()) return;
    // Text joins a preceding text piece, so "a<sprite>b" comes back as one run although it is
    // appended in three parts.
    if (pieces.empty() || pieces.back().isSprite) pieces.push_back({false, std::string()});
    pieces.back().text += run;
  };
  size_t i = 0, runStart = 0;
  while (i < text.size()) {
    if (text[i] != '<' || text.substr(i, 7) != "<sprite") {
      ++i;
      continue;
    }
    appendText(text.substr(runStart, i - runStart));
    const size_t tagStart = i;
    std::string name;
    if (ReadSpriteTag(text, i, name)) {
      pieces.push_back({true, name});
    } else {
      if (errors)
        errors->push_back("malformed sprite tag at character " + std::to_string(tagStart) +
                          " (expected <sprite name=X>)");
      // Only the '<' is passed over, so a well-formed tag that begins inside the malformed one is
      // still found.
      ++i;
      appendText(text.substr(tagStart, 1));
    }
    runStart = i;
  }
  appendText(text.substr(runStart));
  return pieces;
}

std::vector<std::string> SpriteNamesIn(std::string_view text) {
  std::vector<std::string> names;
  for (const MarkupPiece& p : ParseMarkup(text))
    if (p.isSprite) names.push_back(p.text);
  return names;
}

namespace markup_detail {

void LoadMarkup(MarkupString& f, const nlohmann::json& v, LoadContext& ctx) {
  std::string text = f.value;
  reflect_detail::LoadString(text, v, ctx);
  // A JSON value that is not a string leaves the field as it was.
  if (!v.is_string()) return;
  // Stored before the checks: faulty markup is reported but still kept as the value.
  f.value = text;
  std::vector<std::string> errors;
  const std::vector<MarkupPiece> pieces = ParseMarkup(text, &errors);
  for (std::string& e : errors) ctx.Error(std::move(e));
  for (const MarkupPiece& p : pieces) {
    if (!p.isSprite) continue;
    std::string whyNot;
    if (!ctx.resolver) {
      ctx.Error("cannot resolve sprite \"" + p.text + "\" here");
    } else if (!ctx.resolver->ResolveResource(SpriteId(p.text), typeid(Sprite), whyNot)) {
      ctx.Error("unknown sprite \"" + p.text + "\" in <sprite name=" + p.text + "> (" + whyNot + ")");
    }
  }
}

}  // namespace markup_detail
}  // namespace sky
