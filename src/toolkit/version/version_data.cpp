/*
 * Builds the numeric code and the text forms of a version, and checks the number fields when a
 * record is loaded. The longer names extend the shorter ones, so a change to GetVersionName shows
 * in the long and debug names too.
 */
#include "toolkit/version/version_data.h"

#include <cstdint>

namespace sky {

// For example, 2.5.17 gives 2000000 + 5000 + 17 = 2005017.
int VersionData::GetVersionCode() const { return VersionMajor * 1000000 + VersionMinor * 1000 + VersionBuild; }

std::string VersionData::GetVersionName() const {
  return std::to_string(VersionMajor) + "." + std::to_string(VersionMinor);
}

std::string VersionData::GetVersionLongName() const { return GetVersionName() + "." + std::to_string(VersionBuild); }

std::string VersionData::GetSourceVersion() const { return Branch + "-" + CommitId; }

// The default field values give "0.1.1-0-local-unknown".
std::string VersionData::GetFullDebugVersion() const {
  return GetVersionLongName() + "-" + std::to_string(CloudBuildNumber) + "-" + Branch + "-" + CommitId;
}

void VersionData::Reflect(TypeBuilder<VersionData>& t) {
  t.Field("VersionMajor", &VersionData::VersionMajor).Field("VersionMinor", &VersionData::VersionMinor);
  t.Field("VersionBuild", &VersionData::VersionBuild).Field("CloudBuildNumber", &VersionData::CloudBuildNumber);
  t.Field("Branch", &VersionData::Branch).Field("CommitId", &VersionData::CommitId);
  // The unary plus turns the captureless lambda into a plain function pointer.
  t.Validate(+[](const VersionData& v, LoadContext& ctx) {
    // The version code packs minor and build into three digits each.
    struct Number {
      const char* name;
      int value;
      int max;
    };
    const Number numbers[] = {{"VersionMajor", v.VersionMajor, 2146},
                              {"VersionMinor", v.VersionMinor, 999},
                              {"VersionBuild", v.VersionBuild, 999999},
                              {"CloudBuildNumber", v.CloudBuildNumber, INT32_MAX}};
    for (const Number& n : numbers)
      if (n.value < 0 || n.value > n.max) {
        // The scope is opened for each failing number and the loop goes on, so one load can report
        // several fields.
        LoadContext::Scope s(ctx, n.name);
        ctx.Error("expected 0 to " + std::to_string(n.max) + ", got " + std::to_string(n.value));
      }
  });
}

}  // namespace sky
