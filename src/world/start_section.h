#pragma once
#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "engine/reflect/reflect.h"
#include "world/section.h"

namespace sky {

// On a level's first section: where the player may start.
class StartSection : public Component {
 public:
  Ref<Transform> startPositions;  // its children are the start points
  Ref<Section> section;

  static void Reflect(TypeBuilder<StartSection>& t) {
    t.Field("startPositions", &StartSection::startPositions).Field("section", &StartSection::section);
  }
};

}  // namespace sky
