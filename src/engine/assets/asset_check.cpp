/*
 * Turns the outcome of a full asset load into an exit status: a summary on stdout with 0, or the
 * faults on stderr with 1.
 */
#include "engine/assets/asset_check.h"

#include <cstdio>

#include "engine/assets/asset_database.h"

namespace sky {

int CheckAssets(AssetDatabase& db) {
  bool ok = db.LoadAll();
  if (ok) {
    std::printf("%zu asset files checked under %s: no faults\n", db.assetCount(), db.root().c_str());
    return 0;
  }
  std::fprintf(stderr, "%s", db.ErrorReport().c_str());
  std::fprintf(stderr, "%zu fault(s) in the assets under %s\n", db.errors().size(), db.root().c_str());
  return 1;
}

}  // namespace sky
