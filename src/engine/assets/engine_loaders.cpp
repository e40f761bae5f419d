#include "engine/assets/engine_loaders.h"

#include "engine/assets/asset_database.h"

namespace sky {

void AddEngineLoaders(AssetDatabase& db) {
  (void)db;
}

}  // namespace sky
