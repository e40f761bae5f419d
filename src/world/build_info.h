#pragma once
#include <vector>

#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "engine/reflect/reflect.h"
#include "world/sections_builder_avoid_intersection.h"

namespace sky {

// How a section joins the chain laid out by the multiple-section builder.
class BuildInfo : public Component {
 public:
  Ref<Transform> endPosition;  // where and how the next section is attached
  bool canMirror = false;      // the section may be mirrored left-right
  std::vector<Ref<SectionsBuilderAvoidIntersection>> avoidIntersections;

  static void Reflect(TypeBuilder<BuildInfo>& t) {
    t.Field("endPosition", &BuildInfo::endPosition)
        .Field("canMirror", &BuildInfo::canMirror)
        .Field("avoidIntersections", &BuildInfo::avoidIntersections);
  }
};

}  // namespace sky
