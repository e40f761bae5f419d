/*
 * Enters the pause, localization, version, rating and UI types into the registry, each under a
 * string name. RegisterToolkitTypes calls this last, after the pool, audio and fx types, with the
 * same registry.
 */
#include "toolkit/services_toolkit_types.h"

#include "engine/reflect/type_registry.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/localization/localized_text.h"
#include "toolkit/pause/pause_controller.h"
#include "toolkit/rating/rating_manager.h"
#include "toolkit/ui/text_wrapper.h"
#include "toolkit/ui/ui_graphics.h"
#include "toolkit/ui/ui_hold_button.h"
#include "toolkit/utils/scene_helpers.h"
#include "toolkit/utils/screen_autorotation.h"
#include "toolkit/utils/ui_utils.h"
#include "toolkit/version/version_data.h"

namespace sky {

void RegisterServicesToolkitTypes(TypeRegistry& registry) {
  // The name is a literal of its own, equal to the class name here but not derived from it:
  // renaming a class leaves its registered name as it was.
  registry.Register<PauseController>("PauseController");
  registry.Register<TextWrapper>("TextWrapper");
  registry.Register<LocaleDef>("LocaleDef");
  registry.Register<LocalesList>("LocalesList");
  registry.Register<LocalizationManager>("LocalizationManager");
  registry.Register<LocalizedText>("LocalizedText");
  registry.Register<VersionData>("VersionData");
  registry.Register<UIAlignToWorldPosition>("UIAlignToWorldPosition");
  registry.Register<UIAlignToWorldTarget>("UIAlignToWorldTarget");
  registry.Register<FacingCamera>("FacingCamera");
  registry.Register<SortingLayer>("SortingLayer");
  registry.Register<PlaceBetween>("PlaceBetween");
  registry.Register<DisableOnStart>("DisableOnStart");
  registry.Register<UIHoldButton>("UIHoldButton");
  registry.Register<UINonDrawingGraphic>("UINonDrawingGraphic");
  registry.Register<UITouchable>("UITouchable");
  registry.Register<UIToggleOffGraphic>("UIToggleOffGraphic");
  // The three rating types build on each other: RatingManager points to a RatingConf, which holds
  // a list of RatingPlatformConf. Each has its own Reflect and its own entry.
  registry.Register<RatingPlatformConf>("RatingPlatformConf");
  registry.Register<RatingConf>("RatingConf");
  registry.Register<RatingManager>("RatingManager");
  registry.Register<ScreenAutorotation>("ScreenAutorotation");
}

}  // namespace sky
