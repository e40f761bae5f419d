/*
 * Fills one asset database on the first call, once the engine, toolkit and game types are
 * registered, and returns that same instance afterwards; the static's initialiser runs once even
 * if threads race.
 */
#include "shipped_assets.h"

#include <memory>

#include "core/game_types.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/engine_loaders.h"
#include "engine/reflect/type_registry.h"
#include "toolkit/toolkit_types.h"

namespace sky::bench {

AssetDatabase& ShippedAssets() {
  static std::unique_ptr<AssetDatabase> db = [] {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterEngineTypes(r);
    RegisterToolkitTypes(r);
    RegisterGameTypes(r);
    auto d = std::make_unique<AssetDatabase>(SKYSWARM_SOURCE_ASSETS);
    AddEngineLoaders(*d);
    d->LoadAll();
    return d;
  }();
  return *db;
}

}  // namespace sky::bench
