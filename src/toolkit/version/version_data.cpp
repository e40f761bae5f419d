#include "toolkit/version/version_data.h"

namespace sky {

int VersionData::GetVersionCode() const { return VersionMajor * 1000000 + VersionMinor * 1000 + VersionBuild; }

std::string VersionData::GetVersionName() const {
  return std::to_string(VersionMajor) + "." + std::to_string(VersionMinor);
}

std::string VersionData::GetVersionLongName() const { return GetVersionName() + "." + std::to_string(VersionBuild); }

std::string VersionData::GetSourceVersion() const { return Branch + "-" + CommitId; }

std::string VersionData::GetFullDebugVersion() const {
  return GetVersionLongName() + "-" + std::to_string(CloudBuildNumber) + "-" + Branch + "-" + CommitId;
}

void VersionData::Reflect(TypeBuilder<VersionData>& t) {
  t.Field("VersionMajor", &VersionData::VersionMajor).Field("VersionMinor", &VersionData::VersionMinor);
  t.Field("VersionBuild", &VersionData::VersionBuild).Field("CloudBuildNumber", &VersionData::CloudBuildNumber);
  t.Field("Branch", &VersionData::Branch).Field("CommitId", &VersionData::CommitId);
  t.Validate(+[](const VersionData& v, LoadContext& ctx) {
    // The version code packs minor and build into three digits each.
    struct Part {
      const char* name;
      int value;
      int max;
    };
    for (Part p : {Part{"VersionMajor", v.VersionMajor, 2146}, Part{"VersionMinor", v.VersionMinor, 999},
                   Part{"VersionBuild", v.VersionBuild, 999999}, Part{"CloudBuildNumber", v.CloudBuildNumber, INT32_MAX}})
      if (p.value < 0 || p.value > p.max) {
        LoadContext::Scope s(ctx, p.name);
        ctx.Error("expected 0 to " + std::to_string(p.max) + ", got " + std::to_string(p.value));
      }
  });
}

}  // namespace sky
