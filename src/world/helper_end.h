#pragma once
#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Keeps a section's end marker between its two edge points, facing forward even when the
// section is mirrored.
class HelperEnd : public Component {
 public:
  Ref<Transform> left;
  Ref<Transform> right;
  Ref<Transform> endPosition;

  void Awake() override { PlacePosition(); }
  void PlacePosition();

  static void Reflect(TypeBuilder<HelperEnd>& t) {
    t.Field("left", &HelperEnd::left).Field("right", &HelperEnd::right).Field("endPosition", &HelperEnd::endPosition);
    t.Method("PlacePosition", &HelperEnd::PlacePosition);
  }
};

}  // namespace sky
