#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/reflect/reflect.h"
#include "engine/ui/ui_rect.h"

namespace sky {

SKY_ENUM(FillMethod, HORIZONTAL, VERTICAL, RADIAL_360)

struct FillVertex {
  glm::vec2 position{0};
  glm::vec2 uv{0};
};

// Triangles (three vertices each) covering the part of `rect` that a fill of `amount` (0..1)
// shows; `uv` is (uMin, vMin, uMax, vMax) across the whole rect. Origins: horizontal 0 left,
// 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left. A radial fill
// sweeps amount x 360 degrees around the centre, in the rect's normalised square.
std::vector<FillVertex> FillTriangles(const UiRect& rect, glm::vec4 uv, FillMethod method, int origin, float amount,
                                      bool clockwise);

}  // namespace sky
