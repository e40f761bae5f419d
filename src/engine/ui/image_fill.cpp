/*
 * Cuts a rectangle down to the part a fill shows and returns it as a list of separate triangles.
 * Shapes are worked out in a square running from -1 to 1 on both axes, and Map turns each point
 * into a position and a uv together, so the picture is cropped, not squeezed. A straight fill is
 * one box; a partial radial fill is a fan from the centre whose rim follows the square's edge.
 */
#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace sky {
namespace {

// Maps a point of the normalised square [-1, 1]^2 onto the rect and its uv rectangle.
FillVertex Map(const UiRect& rect, glm::vec4 uv, glm::vec2 unit) {
  const glm::vec2 t = unit * 0.5f + 0.5f;
  return {rect.At(t), glm::mix(glm::vec2(uv.x, uv.y), glm::vec2(uv.z, uv.w), t)};
}

void AddBox(std::vector<FillVertex>& out, const UiRect& rect, glm::vec4 uv, glm::vec2 lo, glm::vec2 hi) {
  const FillVertex a = Map(rect, uv, lo), b = Map(rect, uv, {hi.x, lo.y}), c = Map(rect, uv, hi),
                   d = Map(rect, uv, {lo.x, hi.y});
  out.insert(out.end(), {a, b, c, a, c, d});
}

// Where a ray from the centre at `degrees` leaves the normalised square.
glm::vec2 SquareEdge(float degrees) {
  const float r = degrees * kPi / 180.0f;
  const glm::vec2 dir(std::cos(r), std::sin(r));
  // Dividing by the larger component pushes the direction out to the edge: 45 degrees gives
  // (0.707, 0.707), which becomes the corner (1, 1).
  return dir / std::max(std::abs(dir.x), std::abs(dir.y));
}

}  // namespace

std::vector<FillVertex> FillTriangles(const UiRect& rect, glm::vec4 uv, FillMethod method, int origin, float amount,
                                      bool clockwise) {
  std::vector<FillVertex> out;
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return out;
  switch (method) {
    case FillMethod::HORIZONTAL: {
      // An amount of 0.25 puts the cut at -0.5, a quarter of the way across.
      const float cut = -1.0f + 2.0f * amount;
      if (origin == 1) AddBox(out, rect, uv, {1.0f - 2.0f * amount, -1.0f}, {1.0f, 1.0f});
      else AddBox(out, rect, uv, {-1.0f, -1.0f}, {cut, 1.0f});
      return out;
    }
    case FillMethod::VERTICAL: {
      const float cut = -1.0f + 2.0f * amount;
      if (origin == 1) AddBox(out, rect, uv, {-1.0f, 1.0f - 2.0f * amount}, {1.0f, 1.0f});
      else AddBox(out, rect, uv, {-1.0f, -1.0f}, {1.0f, cut});
      return out;
    }
    case FillMethod::RADIAL_360: break;
  }
  if (amount >= 1.0f) {
    AddBox(out, rect, uv, {-1.0f, -1.0f}, {1.0f, 1.0f});
    return out;
  }
  static const float kOriginAngle[4] = {270.0f, 0.0f, 90.0f, 180.0f};
  const float start = kOriginAngle[std::clamp(origin, 0, 3)];
  const float sweep = amount * 360.0f;
  const float dir = clockwise ? -1.0f : 1.0f;
  // Corners crossed on the way, by how far along the sweep they come.
  std::vector<float> along;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Adding 720 keeps the dividend positive, as fmod keeps its sign. Clockwise from 270, the
    // corner at 225 comes out at 45 along the sweep.
    float d = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
    if (d > 0.0f && d < sweep) along.push_back(d);
  }
  // The corners were tested by angle, not in sweep order; unsorted, the fan's triangles would
  // overlap.
  std::sort(along.begin(), along.end());
  std::vector<glm::vec2> rim{SquareEdge(start)};
  for (float d : along) rim.push_back(SquareEdge(start + dir * d));
  rim.push_back(SquareEdge(start + dir * sweep));
  const FillVertex centre = Map(rect, uv, glm::vec2(0.0f));
  for (size_t i = 0; i + 1 < rim.size(); ++i)
    out.insert(out.end(), {centre, Map(rect, uv, rim[i]), Map(rect, uv, rim[i + 1])});
  return out;
}

}  // namespace sky
