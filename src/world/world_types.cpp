/*
 * Enters the world's types into the registry it is handed, pairing each class with a name spelled
 * like the class itself. The header only forward-declares the registry, so callers need not
 * include the headers of all these types. No state is kept here: whatever the calls do goes
 * through the registry passed in.
 */
#include "world/world_types.h"

#include "engine/reflect/type_registry.h"
#include "world/ambiance_bindings.h"
#include "world/ambiance_controller.h"
#include "world/ambiance_defs.h"
#include "world/ambiance_dev_keys.h"
#include "world/ambiance_prefab_spawner.h"
#include "world/build_info.h"
#include "world/check_optionals_helper.h"
#include "world/cloud.h"
#include "world/clouds_spawner.h"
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

// The string and the template argument are independent: the compiler checks only the type, so
// renaming a class leaves its string as it was, and a misspelt string still builds.
void RegisterWorldTypes(TypeRegistry& registry) {
  registry.Register<Section>("Section");
  // The base has an entry beside its two builders. Section::Test also searches by this base, so it
  // names neither of them.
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
  registry.Register<Cloud>("Cloud");
  registry.Register<CloudsSpawner>("CloudsSpawner");
  registry.Register<FogDistance>("FogDistance");
  registry.Register<SpecialColorDef>("SpecialColorDef");
  registry.Register<SpecialPrefabDef>("SpecialPrefabDef");
  registry.Register<SpecialMeshDef>("SpecialMeshDef");
  registry.Register<SpecialMatDef>("SpecialMatDef");
  registry.Register<AmbianceDef>("AmbianceDef");
  registry.Register<AmbiancesDef>("AmbiancesDef");
  registry.Register<AmbianceController>("AmbianceController");
  registry.Register<AmbianceSpecialBase>("AmbianceSpecialBase");
  registry.Register<AmbianceSpecialColor>("AmbianceSpecialColor");
  // The one nested type in the list. Its string leaves out the enclosing class, so a
  // MaterialOverride nested in another class would need a different string to be told apart by
  // name.
  registry.Register<AmbianceSpecialColorArray::MaterialOverride>("MaterialOverride");
  registry.Register<AmbianceSpecialColorArray>("AmbianceSpecialColorArray");
  registry.Register<AmbianceSpecialMesh>("AmbianceSpecialMesh");
  registry.Register<AmbianceHide>("AmbianceHide");
  registry.Register<AmbiantParticleColor>("AmbiantParticleColor");
  registry.Register<AmbiancePrefabSpawner>("AmbiancePrefabSpawner");
  registry.Register<AmbianceDevKeys>("AmbianceDevKeys");
}

}  // namespace sky
