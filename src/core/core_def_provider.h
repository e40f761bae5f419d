#pragma once
#include "core/core_def.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// At the root of the game's scene: every CoreBehaviour below reads its CoreDef from here.
class CoreDefProvider : public Component {
 public:
  const CoreDef* coreDef = nullptr;

  static void Reflect(TypeBuilder<CoreDefProvider>& t) { t.Field("coreDef", &CoreDefProvider::coreDef); }
};

}  // namespace sky
