/*
 * Hands the engine subsystems' loaders to the database, which runs them in the order of these
 * calls, so moving a line changes which resources already exist when a loader runs.
 */
#include "engine/assets/engine_loaders.h"

#include <memory>

#include "engine/anim/animator_loader.h"
#include "engine/assets/asset_database.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/physics/physics_settings_loader.h"
#include "engine/render/render_loaders.h"
#include "engine/ui/ui_types.h"

namespace sky {

void AddEngineLoaders(AssetDatabase& db) {
  db.AddLoader(std::make_unique<PhysicsSettingsLoader>());
  AddRenderLoaders(db);
  db.AddLoader(std::make_unique<AnimatorLoader>());
  db.AddLoader(std::make_unique<AudioClipLoader>());
  AddUiLoaders(db);
}

}  // namespace sky
