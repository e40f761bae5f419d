#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Marks an interface element as a control for the "is the input blocked here" test: a touch
// that begins over it (over one of its graphics) is the interface's, not the game's.
class UIInputBlocker final : public Component {
 public:
  static void Reflect(TypeBuilder<UIInputBlocker>&) {}
};

}  // namespace sky
