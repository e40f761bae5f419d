#pragma once
#include <vector>

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"
#include "world/map_part.h"

namespace sky {

class MapGenerator;

// On a section's decoration placed by hand (a buoy, a wreck, a lighthouse): the terrain under it
// comes from the run's noise, so the decoration hides itself when the ground it would stand on
// is not one of its zones. Its map generator checks it after each Setup.
class GroundZoneFilter : public Component {
 public:
  std::vector<Ref<MapPart>> grounds;  // tile templates of the zones it may stand on
  float footprint = -1;               // how far it stands around its origin; below 0, from its mesh

  // Shows the decoration, set on the ground, or hides it, for the ground `map` lays now.
  // Leaves alone a decoration that something else switched off.
  void Check(const MapGenerator& map);

  static void Reflect(TypeBuilder<GroundZoneFilter>& t);

 private:
  bool Allowed(const MapGenerator& map, int zone) const;
  bool hiddenByGround_ = false;
};

}  // namespace sky
