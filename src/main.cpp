// Skyswarm: options, assets, then the game.
#include <cstdio>

#include "engine/assets/asset_check.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/engine_loaders.h"
#include "engine/platform/app_runner.h"
#include "engine/platform/options.h"
#include "engine/reflect/type_registry.h"
#include "app/autoplay_runs.h"
#include "app/dev_harness.h"
#include "app/required_assets.h"
#include "core/game_types.h"
#include "toolkit/toolkit_types.h"
#include "toolkit/version/version_utils.h"

int main(int argc, char** argv) {
  const sky::OptionsResult parsed = sky::ParseOptions(argc, argv);
  if (!parsed.ok()) {
    std::fprintf(stderr, "skyswarm: %s\n%s", parsed.error.c_str(), sky::UsageText());
    return sky::kUsageExitStatus;
  }
  const sky::Options& options = parsed.options;
  // Help needs only the usage text, so it returns before any type is registered.
  if (options.help) {
    std::printf("%s", sky::UsageText());
    return 0;
  }

  // Registration comes ahead of every path that reads the assets directory or starts a game.
  sky::RegisterEngineTypes(sky::TypeRegistry::Global());
  sky::RegisterToolkitTypes(sky::TypeRegistry::Global());
  sky::RegisterGameTypes(sky::TypeRegistry::Global());
  if (options.version) {
    const sky::VersionData v = sky::VersionUtils::ReadVersionData(sky::AssetsDirOf(options));
    std::printf("skyswarm %s (%s)\n", v.GetVersionLongName().c_str(), v.GetSourceVersion().c_str());
    return 0;
  }
  if (options.checkAssets) {
    // The check uses a database of its own and makes no runner; its result becomes the exit
    // status.
    sky::AssetDatabase db(sky::AssetsDirOf(options));
    sky::AddEngineLoaders(db);
    sky::RequireGameAssets(db);
    return sky::CheckAssets(db);
  }
  // A count of 1 or less falls through to the single run below.
  if (options.runs > 1) return sky::PlayAutoplayRuns(options);
  // Declared first so that it outlives the runner's world.
  sky::DevHarness harness(options);
  sky::AppRunner runner(options);
  // The same function the asset check calls directly, passed here as a callback, so both paths ask
  // for the same assets.
  runner.SetAssetSetup(sky::RequireGameAssets);
  // In a demo the harness still exists but is never attached.
  if (!options.demo) harness.Attach(runner);
  return runner.Run();
}
