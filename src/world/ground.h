#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Marks terrain colliders: a falling plane that touches one is destroyed at once.
class Ground : public Component {
 public:
  static void Reflect(TypeBuilder<Ground>&) {}
};

}  // namespace sky
