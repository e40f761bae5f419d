/*
 * Replaces the forced level of the world's builder with one section; without a world or builder,
 * nothing changes.
 */
#include "world/section.h"

#include "engine/object/world.h"
#include "world/level_builder_base.h"

namespace sky {

void Section::Test() {
  World* w = World::Current();
  if (!w) return;
  LevelBuilderBase* builder = w->FindObjectOfType<LevelBuilderBase>(true);
  if (!builder) return;
  builder->debugForcedLevel = {Ref<Section>(this)};
}

}  // namespace sky
