/*
 * Writes a small assets folder holding a sound unit template, an object with no AI and one JSON
 * file per case, then loads the folder and looks for the errors that file must raise. The helper
 * flattens each load error to one line of text, relative file, pointer and message, and the test
 * looks for the case's expected lines among them. Errors beyond the expected ones do not fail a
 * case. The table drives the single test body, so a new rule of the loader needs only a new entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_assets.h"

namespace sky {
namespace {

// A unit template that loads clean and an object that is no unit; each case writes one faulty
// file beside them.
constexpr const char* kUnit = R"({"name": "Unit", "components": [
  {"$type": "AI", "planeController": {"ref": ".:PlaneController"}, "damageable": {"ref": ".:Damageable"},
   "behaviour": {"ref": ".:AIBehaviourChase"}},
  {"$type": "AIBehaviourChase"}, {"$type": "PlaneController"}, {"$type": "Damageable"}]})";

struct FaultCase {
  const char* name;
  const char* file;  // written below the assets folder
  const char* json;
  // Each entry is matched as the start of a reported line, so it may leave off the end of a
  // message but never the file or the pointer.
  std::vector<std::string> expected;  // "file pointer: message"
};

class EnemyDefinitionFaults : public ::testing::TestWithParam<FaultCase> {
 protected:
  // The two sound templates are written for each case, so a case can refer to "templates/unit" or
  // "templates/rock" without bringing them itself. Paths are made relative to the scratch root,
  // which keeps the expected text free of where the folder lies on disk.
  std::vector<std::string> Faults(const FaultCase& c) {
    scratch.Write("templates/unit.json", kUnit);
    scratch.Write("templates/rock.json", R"({"name": "Rock", "components": [{"$type": "Damageable"}]})");
    scratch.Write(c.file, c.json);
    std::vector<std::string> out;
    for (const AssetError& e : scratch.Load()) out.push_back(std::filesystem::relative(e.file, scratch.root).string() + " " + e.pointer + ": " + e.message);
    return out;
  }
  // The test framework builds a new fixture for each case, so no case shares this object with
  // another.
  test::ScratchAssets scratch{"skyswarm_enemies"};
};

TEST_P(EnemyDefinitionFaults, RefusedAtLoadWithFileAndPointer) {
  const FaultCase& c = GetParam();
  const std::vector<std::string> faults = Faults(c);
  // Each expected fault is reported (a bare game definition has more of its own to say).
  for (const std::string& want : c.expected) {
    bool found = false;
    // With a start position of 0, rfind can only match at the first character, which makes this a
    // "starts with" test.
    for (const std::string& f : faults) found = found || f.rfind(want, 0) == 0;
    EXPECT_TRUE(found) << want << "\n among " << ::testing::PrintToString(faults);
  }
  // A case with an empty expected list would skip the loop above and pass; this still demands at
  // least one error.
  EXPECT_FALSE(faults.empty());
}

// Cases that list two faults also check that loading goes on after the first one: a delay of -1
// and a cap of -5 in the same file must both be reported.
const FaultCase kCases[] = {
    {"EmptyPool", "defs/waves.json", R"({"$type": "AiSpawningDefLevel", "aiPool": []})",
     {"defs/waves.json /aiPool: the spawn pool needs at least one group"}},
    {"PoolWithoutPositiveWeight", "defs/waves.json",
     R"({"$type": "AiSpawningDefLevel", "aiPool": [{"element": {"prefab": "templates/unit"}, "weight": 0}]})",
     {"defs/waves.json /aiPool: no entry has a weight above 0, so nothing can be drawn"}},
    {"NegativeDelayAndCap", "defs/waves.json",
     R"({"$type": "AiSpawningDefLevel", "aiPool": [{"element": {"prefab": "templates/unit"}}],
         "spawnDelay": -1, "maxAis": -5})",
     {"defs/waves.json /spawnDelay: expected a number between 0 and 3600, got -1",
      "defs/waves.json /maxAis: expected an integer between 0 and 2000, got -5"}},
    {"GroupWithoutTemplateOrWithSizesCrossed", "defs/waves.json",
     R"({"$type": "AiSpawningDefLevel", "aiPool": [{"element": {"groupSizeMin": 3, "groupSizeMax": 2}}]})",
     {"defs/waves.json /aiPool/0/element/prefab: a spawn group needs a unit template",
      "defs/waves.json /aiPool/0/element/groupSizeMax: must not be below groupSizeMin"}},
    {"NegativeGlobalCapAndCrossedDistances", "defs/global.json",
     R"({"$type": "CoreDef", "aiSpawnDef": {"maxAis": -1, "spawnDistMin": 30, "spawnDistMax": 20}})",
     {"defs/global.json /aiSpawnDef/maxAis: expected an integer between 0 and 2000, got -1",
      "defs/global.json /aiSpawnDef/spawnDistMax: must not be below spawnDistMin"}},
    {"GroupTemplateWithoutAI", "defs/waves.json",
     R"({"$type": "AiSpawningDefLevel", "aiPool": [{"element": {"prefab": "templates/rock"}}]})",
     {"defs/waves.json /aiPool/0/element/prefab: template \"templates/rock\": object \"Rock\" has no component of the wanted type"}},
    {"UnitWithoutBehaviourOrDamageable", "templates/broken.json", R"({"name": "Broken", "components": [
       {"$type": "AI", "planeController": {"ref": ".:PlaneController"}}, {"$type": "PlaneController"}]})",
     {"templates/broken.json /components/0/damageable: a unit needs a Damageable: its hit points and death",
      "templates/broken.json /components/0/behaviour: a unit needs a movement behaviour"}},
};

// The name becomes part of the test's name, so it must be unique in the table and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyDefinitionFaults, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sky
