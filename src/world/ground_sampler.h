#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/math/color.h"

namespace sky {

class GroundSurface;
class MapGenerator;

// Reads a map generator's noise as one continuous ground: which zone, how high and what colour
// at any point, in cell units. Heights are a continuous function of the noise, so neighbouring
// tiles meet without a seam whatever their zones.
class GroundSampler {
 public:
  struct Point {
    float noise = 0;
    int zone = 0;
    float height = 0;
  };

  // Takes the zones' looks from their tile templates; call again when the zones change.
  void Refresh(const MapGenerator& map);
  Point At(glm::vec2 cell) const;
  // The vertex colour of a zone's ground at a noise value inside its band.
  Color Tone(int zone, float noise) const;
  // The look of a zone; null for a zone whose tile template has none.
  const GroundSurface* Surface(int zone) const;

 private:
  struct ZoneLook {
    const GroundSurface* surface = nullptr;
    float lower = 0, upper = 1, middle = 0.5f;
  };
  const MapGenerator* map_ = nullptr;
  std::vector<ZoneLook> zones_;
};

}  // namespace sky
