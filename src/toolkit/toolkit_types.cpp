#include "toolkit/toolkit_types.h"

#include "engine/reflect/type_registry.h"

namespace sky {

void RegisterToolkitTypes(TypeRegistry& registry) {
  (void)registry;
}

}  // namespace sky
