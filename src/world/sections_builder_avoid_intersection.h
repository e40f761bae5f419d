#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// A volume a laid-out section claims: a vertical cylinder centred on this transform,
// radius |lossy scale x|, height |lossy scale y|.
class SectionsBuilderAvoidIntersection : public Component {
 public:
  bool toCheck = true;  // authored, not read

  // Strict on both axes: volumes that only touch do not intersect.
  bool IsIntersecting(const SectionsBuilderAvoidIntersection& other) const;

  static void Reflect(TypeBuilder<SectionsBuilderAvoidIntersection>& t) {
    t.Field("toCheck", &SectionsBuilderAvoidIntersection::toCheck);
  }
};

}  // namespace sky
