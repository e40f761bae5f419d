/*
 * Adds UIStartPrompt to the type registry under its own name.
 */
#include "ui/ui_types.h"

#include "engine/reflect/type_registry.h"
#include "ui/ui_start_prompt.h"

namespace sky {

void RegisterGameUiTypes(TypeRegistry& registry) { registry.Register<UIStartPrompt>("UIStartPrompt"); }

}  // namespace sky
