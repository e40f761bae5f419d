/*
 * Shows or hides a decoration by the zones under it. Check samples the map's noise at the centre
 * and then around the rim, asks Allowed about each zone found, and records the outcome in
 * hiddenByGround_ for its next call.
 */
#include "world/ground_zone_filter.h"

#include <cmath>
#include <string>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "world/map_generator.h"

namespace sky {

void GroundZoneFilter::Reflect(TypeBuilder<GroundZoneFilter>& t) {
  t.Field("grounds", &GroundZoneFilter::grounds).Field("footprint", &GroundZoneFilter::footprint);
  t.Validate(+[](const GroundZoneFilter& f, LoadContext& ctx) {
    if (f.grounds.empty()) {
      LoadContext::Scope s(ctx, "grounds");
      ctx.Error("expected at least one ground tile template");
    }
    // Written as a negation so that NaN is rejected too; negative values pass, since they select
    // the mesh radius.
    if (!(f.footprint <= 100)) {
      LoadContext::Scope s(ctx, "footprint");
      ctx.Error("expected a footprint up to 100, got " + std::to_string(f.footprint));
    }
  });
}

bool GroundZoneFilter::Allowed(const MapGenerator& map, int zone) const {
  if (zone < 0 || size_t(zone) >= map.zones.size()) return false;
  const MapPart* tile = map.zones[size_t(zone)].groundPrefab.get();
  for (const Ref<MapPart>& g : grounds)
    if (g.get() == tile) return true;
  return false;
}

void GroundZoneFilter::Check(const MapGenerator& map) {
  GameObject& go = gameObject();
  // An inactive object is only reconsidered if an earlier Check hid it.
  if (!go.activeSelf() && !hiddenByGround_) return;
  const glm::vec3 p = transform().position();
  const glm::vec2 cell = map.LocalToCell(p);
  const float radius = footprint >= 0 ? footprint : MapGenerator::PropRadius(go);
  // Converts the radius to cell units, the space in which the noise is sampled.
  const float rim = map.LocalToCell(glm::vec3(radius, 0, 0)).x;
  bool fits = Allowed(map, map.GetZoneIndex(map.GetPerlinValAt(cell)));
  // Eight rim points, 45 degrees apart, stopping at the first zone not allowed; a radius of 0
  // tests the centre alone.
  for (int i = 0; fits && radius > 0 && i < 8; ++i) {
    const float a = float(i) * kPi / 4.0f;
    fits = Allowed(map, map.GetZoneIndex(map.GetPerlinValAt(cell + rim * glm::vec2(std::cos(a), std::sin(a)))));
  }
  hiddenByGround_ = !fits;
  go.SetActive(fits);
  // Set on the ground, which rises inland.
  if (fits) transform().SetPosition(glm::vec3(p.x, map.Sampler().At(cell).height, p.z));
}

}  // namespace sky
