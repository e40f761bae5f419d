#include "toolkit/services_toolkit_types.h"

#include "engine/reflect/type_registry.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/localization/localized_text.h"
#include "toolkit/pause/pause_controller.h"
#include "toolkit/ui/text_wrapper.h"

namespace sky {

void RegisterServicesToolkitTypes(TypeRegistry& registry) {
  registry.Register<PauseController>("PauseController");
  registry.Register<TextWrapper>("TextWrapper");
  registry.Register<LocaleDef>("LocaleDef");
  registry.Register<LocalesList>("LocalesList");
  registry.Register<LocalizationManager>("LocalizationManager");
  registry.Register<LocalizedText>("LocalizedText");
}

}  // namespace sky
