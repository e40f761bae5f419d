#include "engine/object/transform.h"
#include "engine/reflect/type_registry.h"

namespace sky {

void RegisterEngineTypes(TypeRegistry& registry) {
  registry.Register<Transform>("Transform");
}

}  // namespace sky
