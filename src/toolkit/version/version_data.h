#pragma once
#include <string>

#include "engine/reflect/reflect.h"

namespace sky {

// The application's version, authored in assets/defs/Version.json; the build fills in its
// number, commit and branch (see VersionUtils::GetVersionData).
struct VersionData {
  int VersionMajor = 0;
  int VersionMinor = 1;
  int VersionBuild = 1;
  int CloudBuildNumber = 0;
  std::string Branch = "local";
  std::string CommitId = "unknown";

  // Major x 1000000 + minor x 1000 + build.
  int GetVersionCode() const;
  // "2.5"
  std::string GetVersionName() const;
  // "2.5.17"
  std::string GetVersionLongName() const;
  // "branch-commit"
  std::string GetSourceVersion() const;
  // "2.5.17-cloud-branch-commit"
  std::string GetFullDebugVersion() const;

  static void Reflect(TypeBuilder<VersionData>& t);
};

}  // namespace sky
