#pragma once
#include <vector>

#include "engine/render/render_context.h"
#include "engine/render/strip_geometry.h"

namespace sky {

class World;

// Trails as camera-facing ribbons through their points (and the object itself while it
// emits), coloured and sized by age.
class TrailPass {
 public:
  void Draw(RenderContext& ctx, const World& world);

 private:
  StripGeometry geometry_;
  std::vector<StripVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace sky
