#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/math/color.h"

namespace sky {

class UiTexture;

struct UiVertex {
  glm::vec2 position{0};
  glm::vec2 uv{0};
  Color color{1};
};

// Triangles of interface geometry, grouped in runs that share a texture (null: untextured,
// drawn with whatever white spot the batch's texture offers).
class UiMesh {
 public:
  struct Run {
    const UiTexture* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };

  void Clear();
  bool empty() const { return indices.empty(); }

  // An axis-aligned quad; uv rectangle given as (uMin, vMin, uMax, vMax) at min and max.
  void AddQuad(const UiTexture* texture, glm::vec2 min, glm::vec2 max, glm::vec4 uv, const Color& color);
  // Any quad, corners in order (counter-clockwise from lower-left).
  void AddQuad(const UiTexture* texture, const UiVertex corners[4]);
  void AddTriangle(const UiTexture* texture, const UiVertex& a, const UiVertex& b, const UiVertex& c);

  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Run> runs;

 private:
  void BeginRun(const UiTexture* texture);
};

}  // namespace sky
