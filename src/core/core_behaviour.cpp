#include "core/core_behaviour.h"

#include "core/core_def_provider.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"

namespace sky {

const CoreDef* CoreBehaviour::GetCoreDef() {
  if (coreDef) return coreDef;
  // Switched-off ancestors count: a run object may be built inactive under the provider.
  if (CoreDefProvider* provider = GetComponentInParent<CoreDefProvider>(true)) {
    coreDef = provider->coreDef;
    return coreDef;
  }
  Log::Error("Object " + gameObject().name() +
             " is a CoreBehaviour but not a child of a CoreDefProvider and cannot get a CoreDef reference");
  SetEnabled(false);
  return nullptr;
}

}  // namespace sky
