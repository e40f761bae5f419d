/*
 * Marks both scenes, with their trees, and the core definition as required in the given asset
 * database.
 */
#include "app/required_assets.h"

#include "app/dev_harness.h"
#include "engine/assets/asset_database.h"
#include "engine/platform/app_runner.h"

namespace sky {

void RequireGameAssets(AssetDatabase& db) {
  db.RequireTree(AppRunner::kStartScene);
  db.RequireTree(DevHarness::kScene);
  db.RequireDefinition("defs/core", "CoreDef");
}

}  // namespace sky
