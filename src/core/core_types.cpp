/*
 * Makes the core's definitions and components known to the type registry, each under a fixed name.
 * AiStatsModifier and DifficultyPoolElem come before LevelDef, which holds both, and LevelDef
 * before ProgressionDef.
 */
#include "core/core_types.h"

#include "core/cam_controller.h"
#include "core/core_controller.h"
#include "core/core_def.h"
#include "core/core_def_provider.h"
#include "core/level_time_controller.h"
#include "core/score_controller.h"
#include "engine/reflect/type_registry.h"
#include "player/player.h"

namespace sky {

void RegisterCoreTypes(TypeRegistry& registry) {
  registry.Register<AiStatsModifier>("AiStatsModifier");
  registry.Register<DifficultyPoolElem>("DifficultyPoolElem");
  registry.Register<LevelDef>("LevelDef");
  registry.Register<ProgressionDef>("ProgressionDef");
  registry.Register<CoreCurrenciesDef>("CoreCurrenciesDef");
  registry.Register<CoreDef>("CoreDef");
  registry.Register<CoreDefProvider>("CoreDefProvider");
  // Registered ahead of CoreController and ScoreController, which derive from it;
  // ScoreController's Reflect names it as its base.
  registry.Register<CoreBehaviour>("CoreBehaviour");
  registry.Register<CoreController>("CoreController");
  registry.Register<LevelTimeController>("LevelTimeController");
  registry.Register<ScoreController>("ScoreController");
  registry.Register<CamController>("CamController");
}

}  // namespace sky
