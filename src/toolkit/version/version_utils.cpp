/*
 * Takes the version record from loaded assets or straight from its JSON file, then lays the
 * build's stamp over it. Each way of getting a version ends in Stamped, so the defaults are
 * stamped too when no record is found.
 */
#include "toolkit/version/version_utils.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/log/log.h"
#include "engine/object/world.h"

// Written by the build (cmake/build_stamp.cmake); a build without it knows nothing of itself.
#if __has_include("build_stamp.h")
#include "build_stamp.h"
#else
// A negative number means unknown: Stamped then keeps the authored VersionBuild.
#define SKYSWARM_BUILD_NUMBER -1
#define SKYSWARM_COMMIT_ID "unknown"
#define SKYSWARM_BRANCH "local"
#endif

namespace sky {

VersionData VersionUtils::Stamped(VersionData v) {
  if (SKYSWARM_BUILD_NUMBER >= 0) v.VersionBuild = SKYSWARM_BUILD_NUMBER;
  // The commit is replaced even by "unknown", whereas a "local" branch leaves the authored one in
  // place.
  v.CommitId = SKYSWARM_COMMIT_ID;
  if (std::string(SKYSWARM_BRANCH) != "local") v.Branch = SKYSWARM_BRANCH;
  return v;
}

VersionData VersionUtils::GetVersionData(const AssetDatabase& assets) {
  const VersionData* authored = assets.Definition<VersionData>(kVersionId);
  return Stamped(authored ? *authored : VersionData());
}

VersionData VersionUtils::GetVersionData() {
  World* world = World::Current();
  const AssetDatabase* assets = world ? world->assets() : nullptr;
  return assets ? GetVersionData(*assets) : Stamped(VersionData());
}

VersionData VersionUtils::ReadVersionData(const std::string& assetsDir) {
  VersionData v;
  std::ifstream in(assetsDir + "/" + kVersionId + ".json");
  std::stringstream text;
  text << in.rdbuf();
  // The last two arguments turn parse exceptions off and allow comments; malformed text gives a
  // discarded value, which is_object() refuses.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false, true);
  if (in && doc.is_object()) {
    std::vector<AssetError> errors;
    LoadContext ctx(kVersionId, &errors);
    // Fields load into a separate record, so a single error drops the whole file and leaves no
    // half-read version.
    VersionData read;
    RecordType<VersionData>().LoadFields(&read, doc, ctx, false, {"$type"});
    if (errors.empty()) v = read;
  }
  return Stamped(v);
}

void VersionUtils::SaveVersionData(const VersionData&) {
  Log::Error("SaveVersionData should be called only in editor (nothing done outside editor)");
}

}  // namespace sky
