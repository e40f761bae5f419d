#pragma once
#include <string>

#include "toolkit/version/version_data.h"

namespace sky {

class AssetDatabase;

class VersionUtils {
 public:
  static constexpr const char* kVersionId = "defs/Version";

  // The record named "Version" of the current world's assets, with the build's own number,
  // commit and branch put in where the build knows them. The defaults when there is none.
  static VersionData GetVersionData();
  static VersionData GetVersionData(const AssetDatabase& assets);
  // Reads the record from an assets folder alone (for --version, before anything is loaded);
  // the defaults with the build's stamp when the file is missing or faulty.
  static VersionData ReadVersionData(const std::string& assetsDir);
  // An authoring operation; the built game only logs that it does nothing.
  static void SaveVersionData(const VersionData& version);
  // What the build knows of itself on top of the authored record.
  static VersionData Stamped(VersionData authored);
};

}  // namespace sky
