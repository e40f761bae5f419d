#pragma once
#include "core/core_def.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Base of the in-run components that read the game's tuning. The CoreDef comes from the
// nearest CoreDefProvider above (itself included) and is cached on first success.
class CoreBehaviour : public Component {
 public:
  // The cached definition, looked up on first use. Outside any provider it logs the error,
  // switches this component off and returns null: the run cannot use it.
  const CoreDef* GetCoreDef();

  static void Reflect(TypeBuilder<CoreBehaviour>&) {}

 protected:
  const CoreDef* coreDef = nullptr;  // run-time cache
};

}  // namespace sky
