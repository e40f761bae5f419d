#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace sky {

// Places rectangles on shelves, tallest first, with `padding` pixels around each, in the
// smallest area (a power-of-two width, the height the shelves take, up to maxSide on each
// side) that holds them all. False when they do not fit.
bool PackRects(const std::vector<glm::ivec2>& sizes, int padding, int maxSide, glm::ivec2& atlasSize,
               std::vector<glm::ivec2>& positions);

}  // namespace sky
