#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/math/color.h"
#include "engine/reflect/reflect.h"

namespace sky {

SKY_ENUM(SpriteShape, ROUNDED_RECT, CIRCLE, RING, GLYPH_BADGE)
SKY_ENUM(BadgeShape, NONE, CIRCLE, ROUNDED_RECT)

// How one procedural sprite is drawn, as authored in assets/sprites/*.json.
//   ROUNDED_RECT  a box with rounded corners (`radius`) and an optional `border`
//   CIRCLE        a disc with an optional `border`
//   RING          a ring `thickness` wide; with `arc` below 360 a gauge open at the bottom
//   GLYPH_BADGE   a font glyph (`glyph`: one character or "U+2605") on a `badge` shape
struct SpriteDesc {
  SpriteShape shape = SpriteShape::ROUNDED_RECT;
  glm::vec2 size{64.0f, 64.0f};  // pixels
  float radius = 16.0f;
  float border = 0.0f;
  Color color = kWhite;
  Color borderColor = kWhite;
  float thickness = 12.0f;
  float arc = 360.0f;  // degrees, centred on the top
  std::string glyph;
  Color glyphColor = kWhite;
  float glyphScale = 0.6f;  // the glyph's larger side as a fraction of the badge's smaller side
  bool bold = true;
  BadgeShape badge = BadgeShape::CIRCLE;

  static void Reflect(TypeBuilder<SpriteDesc>& t) {
    t.Field("shape", &SpriteDesc::shape)
        .Field("size", &SpriteDesc::size)
        .Field("radius", &SpriteDesc::radius)
        .Field("border", &SpriteDesc::border)
        .Field("color", &SpriteDesc::color)
        .Field("borderColor", &SpriteDesc::borderColor)
        .Field("thickness", &SpriteDesc::thickness)
        .Field("arc", &SpriteDesc::arc)
        .Field("glyph", &SpriteDesc::glyph)
        .Field("glyphColor", &SpriteDesc::glyphColor)
        .Field("glyphScale", &SpriteDesc::glyphScale)
        .Field("bold", &SpriteDesc::bold)
        .Field("badge", &SpriteDesc::badge);
  }
};

}  // namespace sky
