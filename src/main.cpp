// Skyswarm: options, assets, then the game.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/assets/asset_check.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/engine_loaders.h"
#include "engine/reflect/type_registry.h"
#include "toolkit/toolkit_types.h"

namespace {

const char* kUsage =
    "Usage: skyswarm [options]\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "  --assets DIR         load the authored data from DIR (default: the shipped assets)\n"
    "  --check-assets       load every asset, list every fault, exit non-zero on any\n";

std::string DefaultAssets() {
#ifdef SKYSWARM_SOURCE_ASSETS
  return SKYSWARM_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = DefaultAssets();
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help") {
      std::printf("%s", kUsage);
      return 0;
    } else if (a == "--version") {
      std::printf("skyswarm %s\n", SKYSWARM_VERSION);
      return 0;
    } else if (a == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (a == "--check-assets") {
      check = true;
    } else {
      std::fprintf(stderr, "skyswarm: unknown option '%s'\n%s", a.c_str(), kUsage);
      return 2;
    }
  }

  sky::RegisterEngineTypes(sky::TypeRegistry::Global());
  sky::RegisterToolkitTypes(sky::TypeRegistry::Global());
  sky::AssetDatabase db(assets);
  sky::AddEngineLoaders(db);
  if (check) return sky::CheckAssets(db);
  if (!db.LoadAll()) {
    std::fprintf(stderr, "%sskyswarm: the assets have faults; not starting\n", db.ErrorReport().c_str());
    return 1;
  }
  std::printf("skyswarm: %zu asset files loaded; the window arrives with the platform layer\n", db.assetCount());
  return 0;
}
