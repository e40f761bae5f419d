#include "toolkit/services_toolkit_types.h"

#include "engine/reflect/type_registry.h"
#include "toolkit/pause/pause_controller.h"

namespace sky {

void RegisterServicesToolkitTypes(TypeRegistry& registry) {
  registry.Register<PauseController>("PauseController");
}

}  // namespace sky
