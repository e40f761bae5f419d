#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/ui_mesh.h"

namespace sky {

class UiTexture;
class World;

// Geometry of the whole interface in screen pixels, in drawing order, cut into batches that
// each draw with one texture.
struct UiDrawList {
  struct Batch {
    const UiTexture* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Batch> batches;

  void Clear();
  // Appends a graphic's mesh moved to the screen by `toScreen`, its colours multiplied by
  // `tint`. Untextured runs join the current batch when its texture has a white spot.
  void Append(const UiMesh& mesh, const glm::mat4& toScreen, const Color& tint);
};

// Builds the draw list of every root canvas of a world: canvases by sorting order, each in
// hierarchy order (a parent under its children, later siblings on top). Objects switched
// off, disabled graphics and groups at zero alpha draw nothing. Uses the layout as it stands.
void BuildUiDrawList(const World& world, UiDrawList& out);

}  // namespace sky
