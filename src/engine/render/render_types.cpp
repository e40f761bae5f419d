/*
 * Gives the render module's reflected records and components the names they go by in the type
 * registry. One call registers them all, plain data records before components. The strings are
 * given apart from the C++ names, so renaming a class leaves its registered name as it was.
 */
#include "engine/render/render_types.h"

#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/circle_motion.h"
#include "engine/render/light.h"
#include "engine/render/mesh_description.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_texture.h"
#include "engine/render/render_settings.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_text.h"

namespace sky {

void RegisterRenderTypes(TypeRegistry& registry) {
  // Records first, so messages name them plainly.
  registry.Register<GradientKey>("GradientKey");
  registry.Register<Gradient>("Gradient");
  registry.Register<ParticleBurst>("ParticleBurst");
  // Registered without the Desc ending of the C++ type; the three records below also differ from
  // their class names.
  registry.Register<TerrainBandDesc>("TerrainBand");
  registry.Register<MeshPartDesc>("MeshPart");
  registry.Register<MeshDesc>("MeshDescription");
  registry.Register<TextureDesc>("TextureDescription");

  registry.Register<RenderComponent>("RenderComponent");
  registry.Register<MeshFilter>("MeshFilter");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<Camera>("Camera");
  registry.Register<Light>("Light");
  registry.Register<RenderSettings>("RenderSettings");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<TrailRenderer>("TrailRenderer");
  registry.Register<WorldText>("WorldText");
  registry.Register<CircleMotion>("CircleMotion");
}

}  // namespace sky
