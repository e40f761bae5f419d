/*
 * Turns a string into positioned quads in three passes: MakeAtoms decodes text and sprite tags
 * into measured atoms, BreakLines groups them into lines, and LayoutText places each line and
 * emits quads for what can be seen. Lines hold index ranges into the atom vector, so that vector
 * must stay unchanged until placement is done. Breaking and placing both add up the advances and
 * kerning measured in the first pass, so a change to the spacing rules has to be made in both.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/render/font_atlas.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_markup.h"
#include "engine/ui/ui_font.h"

namespace sky {
namespace {

enum class AtomKind { Glyph, Sprite, Space, Newline };

struct Atom {
  AtomKind kind = AtomKind::Glyph;
  uint32_t codepoint = 0;
  const FontGlyph* glyph = nullptr;
  const Sprite* sprite = nullptr;
  float advance = 0;     // canvas units
  float kernBefore = 0;  // with the glyph just before, when there is one
  bool visible() const { return kind == AtomKind::Glyph || kind == AtomKind::Sprite; }
};

struct Line {
  size_t begin = 0, end = 0;
  float width = 0;
};

std::vector<Atom> MakeAtoms(std::string_view text, const TextSettings& s, const SpriteLookup& lookup,
                            std::vector<std::string>* unknownSprites) {
  const FontAtlas& atlas = s.font->atlas();
  const float scale = s.fontSize / s.font->pixelsPerUnit();
  // Ascent and descent are fractions of the font size, so this is the height in canvas units that
  // inline sprites are stretched to.
  const float emHeight = s.fontSize * (s.font->ascent() + s.font->descent());
  std::vector<MarkupPiece> pieces;
  if (s.richText) pieces = ParseMarkup(text);
  else pieces.push_back({false, std::string(text)});

  std::vector<Atom> atoms;
  uint32_t previous = 0;  // the glyph just before, for kerning
  for (const MarkupPiece& piece : pieces) {
    if (piece.isSprite) {
      const Sprite* sprite = lookup ? lookup(piece.text) : nullptr;
      if (!sprite) {
        if (unknownSprites) unknownSprites->push_back(piece.text);
        continue;
      }
      Atom a;
      a.kind = AtomKind::Sprite;
      a.sprite = sprite;
      // Width follows the sprite's aspect: a 64 by 32 sprite at an em height of 48 advances 48 *
      // 64 / 32 = 96. A sprite without height would divide by zero, so it takes a square.
      a.advance = sprite->size.y > 0 ? emHeight * sprite->size.x / sprite->size.y : emHeight;
      atoms.push_back(a);
      previous = 0;
      continue;
    }
    const std::string& run = piece.text;
    for (size_t i = 0; i < run.size();) {
      // The loop has no increment of its own; it relies on DecodeUtf8 moving i past the character.
      const uint32_t cp = DecodeUtf8(run, i);
      Atom a;
      a.codepoint = cp;
      if (cp == '\n') {
        a.kind = AtomKind::Newline;
        atoms.push_back(a);
        previous = 0;
        continue;
      }
      // Other control characters vanish, so "\r\n" gives a single line break.
      if (cp < 32 && cp != '\t') continue;
      const bool space = cp == ' ' || cp == '\t';
      a.glyph = atlas.Find(space ? uint32_t(' ') : cp);
      // A character the atlas lacks is dropped, and `previous` is kept, so its neighbours kern as
      // if they were adjacent.
      if (!a.glyph) continue;
      a.kind = space ? AtomKind::Space : AtomKind::Glyph;
      a.advance = a.glyph->advance * scale * (cp == '\t' ? 4.0f : 1.0f);
      if (!space && previous) a.kernBefore = atlas.Kerning(previous, cp) * scale;
      previous = space ? 0 : cp;
      atoms.push_back(a);
    }
  }
  return atoms;
}

// Greedy line breaking at spaces; a word wider than a whole line breaks between characters.
std::vector<Line> BreakLines(const std::vector<Atom>& atoms, float maxWidth) {
  std::vector<Line> lines;
  Line line;
  // Width of the spaces since the last word. It joins the line only when another word follows
  // there, so trailing spaces never count towards the width used for alignment.
  float pendingSpace = 0;
  bool hasContent = false;
  // Ends the current line and starts the next at atom `next`. A line without a word gets an empty
  // range and zero width, even if it held spaces.
  auto close = [&](size_t next) {
    if (!hasContent) {
      line.end = line.begin;
      line.width = 0;
    }
    lines.push_back(line);
    line = Line{next, next, 0};
    pendingSpace = 0;
    hasContent = false;
  };
  // A width of zero or less turns wrapping off; LayoutText passes 0 for unwrapped text.
  const bool wrap = maxWidth > 0;
  size_t i = 0;
  while (i < atoms.size()) {
    const Atom& a = atoms[i];
    if (a.kind == AtomKind::Newline) {
      close(i + 1);
      ++i;
      continue;
    }
    if (a.kind == AtomKind::Space) {
      pendingSpace += a.advance;
      ++i;
      continue;
    }
    size_t j = i;
    float wordWidth = 0;
    while (j < atoms.size() && atoms[j].visible()) {
      wordWidth += atoms[j].advance + (j > i ? atoms[j].kernBefore : 0.0f);
      ++j;
    }
    // With a maximum of 100, a line at 60, a space of 10 and a word of 40, the sum is 110 and the
    // word moves down; a word of 30 fits exactly and stays. The spaces before a moved word are
    // dropped by close().
    if (wrap && hasContent && line.width + pendingSpace + wordWidth > maxWidth) close(i);
    if (wrap && wordWidth > maxWidth) {
      for (size_t k = i; k < j; ++k) {
        const float w = atoms[k].advance + (hasContent && k > line.begin ? atoms[k].kernBefore : 0.0f);
        // Requiring content puts at least one atom on each line, so an atom wider than the maximum
        // is still placed instead of producing empty lines.
        if (hasContent && line.width + pendingSpace + w > maxWidth) close(k);
        line.width += pendingSpace + w;
        pendingSpace = 0;
        hasContent = true;
        line.end = k + 1;
      }
    } else {
      line.width += pendingSpace + wordWidth;
      pendingSpace = 0;
      hasContent = true;
      line.end = j;
    }
    i = j;
  }
  // The last line is closed unconditionally, so "a\n" gives two lines and the result is never
  // empty, which the block height in LayoutText depends on.
  close(atoms.size());
  return lines;
}

}  // namespace

TextLayout LayoutText(std::string_view text, const TextSettings& s, const UiRect& rect, const SpriteLookup& lookup,
                      std::vector<std::string>* unknownSprites) {
  TextLayout out;
  if (!s.font || s.fontSize <= 0) return out;
  const std::vector<Atom> atoms = MakeAtoms(text, s, lookup, unknownSprites);
  if (atoms.empty()) return out;
  const std::vector<Line> lines = BreakLines(atoms, s.wrap ? rect.size.x : 0.0f);

  const float ascent = s.font->ascent() * s.fontSize;
  const float descent = s.font->descent() * s.fontSize;
  const float lineHeight = (ascent + descent + s.font->lineGap() * s.fontSize) * s.lineSpacing;
  // Line steps lie between baselines only: three lines with a step of 24 and an ascent plus
  // descent of 20 take 2 * 24 + 20 = 68.
  const float blockHeight = float(lines.size() - 1) * lineHeight + ascent + descent;
  // Relies on TextAnchor being declared row by row, three to a row: MIDDLE_RIGHT is 5, which gives
  // column 2 and row 1.
  const int column = int(s.alignment) % 3;  // left, centre, right
  const int row = int(s.alignment) / 3;     // upper, middle, lower
  // Lines run down from `top`, so a block taller than the rectangle sticks out below when anchored
  // to the upper edge, above when anchored to the lower, and equally at both ends in the middle.
  float top = rect.max().y;
  if (row == 1) top = rect.center().y + blockHeight * 0.5f;
  else if (row == 2) top = rect.min.y + blockHeight;

  const float scale = s.fontSize / s.font->pixelsPerUnit();
  out.lineCount = int(lines.size());
  float widest = 0;
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    out.lineWidths.push_back(line.width);
    widest = std::max(widest, line.width);
    const float baseline = top - ascent - float(n) * lineHeight;
    float x = rect.min.x;
    if (column == 1) x = rect.center().x - line.width * 0.5f;
    else if (column == 2) x = rect.max().x - line.width;
    for (size_t k = line.begin; k < line.end; ++k) {
      const Atom& a = atoms[k];
      if (k > line.begin) x += a.kernBefore;
      if (a.kind == AtomKind::Glyph && a.glyph->size.x > 0 && a.glyph->size.y > 0) {
        // The atlas's glyph offsets run down from the pen; ours run up.
        TextQuad q;
        // With a baseline of 100, a scale of 1, an offset of -30 and a height of 30, the quad
        // spans 100 to 130 and so stands on the baseline.
        q.min = {x + a.glyph->offset.x * scale, baseline - (a.glyph->offset.y + a.glyph->size.y) * scale};
        q.max = q.min + a.glyph->size * scale;
        const glm::vec4 uv = s.font->GlyphUv(*a.glyph);
        q.uv = {uv.x, uv.w, uv.z, uv.y};  // the atlas's first row is the glyph's top
        q.texture = &s.font->texture();
        out.quads.push_back(q);
      } else if (a.kind == AtomKind::Sprite) {
        TextQuad q;
        // Spanning descent to ascent gives the em height from which MakeAtoms derived the advance,
        // so the aspect holds.
        q.min = {x, baseline - descent};
        q.max = {x + a.advance, baseline + ascent};
        q.uv = a.sprite->uv;
        q.texture = a.sprite->texture.get();
        q.isSprite = true;
        out.quads.push_back(q);
      }
      x += a.advance;
    }
  }
  out.size = {widest, blockHeight};
  return out;
}

}  // namespace sky
