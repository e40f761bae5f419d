#include "world/world_types.h"

#include "engine/reflect/type_registry.h"
#include "world/build_info.h"
#include "world/check_optionals_helper.h"
#include "world/ground.h"
#include "world/ground_surface.h"
#include "world/ground_zone_filter.h"
#include "world/helper_end.h"
#include "world/level_builder_multiple_sections.h"
#include "world/level_builder_single_sections.h"
#include "world/map_generator.h"
#include "world/map_part.h"
#include "world/optional_element.h"
#include "world/section.h"
#include "world/sections_builder_avoid_intersection.h"
#include "world/start_section.h"

namespace sky {

void RegisterWorldTypes(TypeRegistry& registry) {
  registry.Register<Section>("Section");
  registry.Register<LevelBuilderBase>("LevelBuilderBase");
  registry.Register<LevelBuilderSingleSections>("LevelBuilderSingleSections");
  registry.Register<LevelBuilderMultipleSections>("LevelBuilderMultipleSections");
  registry.Register<BuildInfo>("BuildInfo");
  registry.Register<SectionsBuilderAvoidIntersection>("SectionsBuilderAvoidIntersection");
  registry.Register<StartSection>("StartSection");
  registry.Register<HelperEnd>("HelperEnd");
  registry.Register<OptionalElement>("OptionalElement");
  registry.Register<CheckOptionalsHelper>("CheckOptionalsHelper");
  registry.Register<MapGenerator>("MapGenerator");
  registry.Register<MapPart>("MapPart");
  registry.Register<Ground>("Ground");
  registry.Register<GroundSurface>("GroundSurface");
  registry.Register<GroundZoneFilter>("GroundZoneFilter");
}

}  // namespace sky
