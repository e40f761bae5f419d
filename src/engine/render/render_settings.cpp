/*
 * Publishes a scene's look settings as a service of its world, so that drawing code finds them by
 * type without searching the scene. Enabling a component replaces the service, and Of and Current
 * read it back.
 */
#include "engine/render/render_settings.h"

#include "engine/object/world.h"

namespace sky {

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& t) {
  t.Field("fog", &RenderSettings::fog)
      .Field("fogColor", &RenderSettings::fogColor)
      .Field("fogStartDistance", &RenderSettings::fogStartDistance)
      .Field("fogEndDistance", &RenderSettings::fogEndDistance)
      .Field("ambientLight", &RenderSettings::ambientLight)
      .Field("shadowColor", &RenderSettings::shadowColor)
      .Field("skybox", &RenderSettings::skybox);
}

void RenderSettings::OnEnable() { world().SetService(typeid(RenderSettings), this); }

void RenderSettings::OnDisable() {
  // If B was enabled after A, disabling A must leave B in place.
  if (world().FindService(typeid(RenderSettings)) == this) world().SetService(typeid(RenderSettings), nullptr);
}

RenderSettings* RenderSettings::Of(const World& world) {
  return static_cast<RenderSettings*>(world.FindService(typeid(RenderSettings)));
}

RenderSettings* RenderSettings::Current() {
  World* w = World::Current();
  return w ? Of(*w) : nullptr;
}

}  // namespace sky
