/*
 * Enters the effect types in the registry, each under a fixed name string, with a dotted one for
 * the nested TriggerData. FXCamShakeDef and TriggerData, which FX has fields of, are entered
 * before it.
 */
#include "toolkit/fx/fx_toolkit_types.h"

#include "engine/reflect/type_registry.h"
#include "toolkit/fx/delayed_destroy.h"
#include "toolkit/fx/fx.h"
#include "toolkit/fx/fx_animator_trigger.h"
#include "toolkit/fx/fx_cam_shake.h"
#include "toolkit/fx/fx_cam_shake_def.h"

namespace sky {

void RegisterFxToolkitTypes(TypeRegistry& registry) {
  registry.Register<FXCamShakeDef>("FXCamShakeDef");
  registry.Register<FXAnimatorTrigger::TriggerData>("FXAnimatorTrigger.TriggerData");
  registry.Register<FXAnimatorTrigger>("FXAnimatorTrigger");
  registry.Register<FXCamShake>("FXCamShake");
  registry.Register<FX>("FX");
  registry.Register<DelayedDestroy>("DelayedDestroy");
}

}  // namespace sky
