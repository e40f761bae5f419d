/*
 * Turns the map's noise into zones, heights and tones. Refresh comes first: it keeps a pointer to
 * the map, which must outlive its use here, and one noise band per zone for the other methods to
 * read.
 */
#include "world/ground_sampler.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "world/ground_surface.h"
#include "world/map_generator.h"

namespace sky {

void GroundSampler::Refresh(const MapGenerator& map) {
  map_ = &map;
  zones_.clear();
  float lower = 0;
  for (const MapGenerator::ZoneDef& z : map.zones) {
    ZoneLook look;
    const MapPart* tile = z.groundPrefab.get();
    look.surface = tile ? tile->GetComponent<GroundSurface>() : nullptr;
    look.lower = lower;
    // Bands join end to end: valMax 0.3 then 0.5 gives 0 to 0.3 and 0.3 to 0.5. A valMax below the
    // previous bound gives an empty band, not an inverted one.
    look.upper = std::max(lower, std::min(z.valMax, 1.0f));
    look.middle = 0.5f * (look.lower + look.upper);
    lower = look.upper;
    zones_.push_back(look);
  }
}

const GroundSurface* GroundSampler::Surface(int zone) const {
  return zone >= 0 && size_t(zone) < zones_.size() ? zones_[size_t(zone)].surface : nullptr;
}

GroundSampler::Point GroundSampler::At(glm::vec2 cell) const {
  Point p;
  if (!map_ || zones_.empty()) return p;
  p.noise = map_->GetPerlinValAt(cell);
  // Keeps the index inside zones_ even if the map has gained zones since Refresh.
  p.zone = std::min(map_->GetZoneIndex(p.noise), int(zones_.size()) - 1);
  // A zone climbs from the height of the one below over the first half of its band, then lies
  // at its own: water stays flat, and the land rises from the shore.
  const ZoneLook& z = zones_[size_t(p.zone)];
  const GroundSurface* own = z.surface;
  const GroundSurface* below = p.zone > 0 ? zones_[size_t(p.zone) - 1].surface : own;
  // In a band from 0.3 to 0.5 the middle is 0.4, so noise 0.35 gives t = 0.5, halfway up from the
  // zone below.
  const float t = InverseLerp(z.lower, z.middle, p.noise);
  const float height = Lerp(below ? below->height : 0.0f, own ? own->height : 0.0f, t);
  const float relief = Lerp(below ? below->relief : 0.0f, own ? own->relief : 0.0f, t);
  // Detail 0.5 leaves the height alone, 1 adds the whole relief and 0 subtracts it.
  p.height = height + (relief != 0.0f ? relief * 2.0f * (map_->GetDetailAt(cell) - 0.5f) : 0.0f);
  return p;
}

Color GroundSampler::Tone(int zone, float noise) const {
  if (zone < 0 || size_t(zone) >= zones_.size() || !zones_[size_t(zone)].surface) return kWhite;
  const ZoneLook& z = zones_[size_t(zone)];
  return LerpColor(z.surface->toneLow, z.surface->toneHigh, InverseLerp(z.lower, z.upper, noise));
}

}  // namespace sky
