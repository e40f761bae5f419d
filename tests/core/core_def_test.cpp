/*
 * Covers the definitions behind a run at three stages: choosing the level definition for a level
 * index, finding the CoreDef from an object in the scene, and refusing faulty definition files.
 * The first two work on objects built in memory. The last writes JSON into a scratch assets
 * folder, has the whole folder checked, and compares the fault messages word for word and in
 * order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/core_behaviour.h"
#include "core/core_def.h"
#include "core/core_def_provider.h"
#include "support/scratch_assets.h"
#include "support/test_world.h"

namespace sky {
namespace {

TEST(CoreDefGetLevel, EachDefinitionCoversItsCountAndTheLastOneEverythingAfter) {
  ProgressionDef progression;
  progression.levels.resize(2);
  progression.levels[0].levelCount = 2;
  progression.levels[1].levelCount = 3;
  CoreDef def;
  def.progression = &progression;

  struct Case {
    int64_t index;
    int definition;
    int64_t delta;
  };
  // The counts 2 and 3 cover indexes 0-1 and 2-4, and delta is the offset within the chosen
  // definition. Index 3 is 3 - 2 = 1 into the second; index 7 lies past the end and stays in the
  // last one with 7 - 2 = 5. A negative index falls back to the very start, and 1 << 40 would not
  // survive a 32-bit step in the arithmetic.
  const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {3, 1, 1}, {4, 1, 2},
                        {7, 1, 5}, {-1, 0, 0}, {int64_t(1) << 40, 1, (int64_t(1) << 40) - 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // A value no case expects, so a GetLevel that forgot to write delta would be caught.
    int64_t delta = -99;
    EXPECT_EQ(def.GetLevel(c.index, delta), &progression.levels[size_t(c.definition)]);
    EXPECT_EQ(delta, c.delta);
  }
}

TEST(CoreDefGetLevel, NoLevelListGivesNoDefinition) {
  ProgressionDef progression;
  CoreDef def;
  int64_t delta = -99;
  EXPECT_EQ(def.GetLevel(0, delta), nullptr);
  // A progression with an empty level list still gives no definition, but delta is now written as
  // 0.
  def.progression = &progression;
  EXPECT_EQ(def.GetLevel(0, delta), nullptr);
  EXPECT_EQ(delta, 0);
}

class CoreBehaviourLookup : public test::TestWorld {};

TEST_F(CoreBehaviourLookup, FindsTheNearestProviderAboveAndKeepsIt) {
  CoreDef outer, inner;
  GameObject* top = Make("Top");
  top->AddComponent<CoreDefProvider>()->coreDef = &outer;
  GameObject* mid = Make("Mid", &top->transform());
  auto* provider = mid->AddComponent<CoreDefProvider>();
  provider->coreDef = &inner;
  auto* user = Make("User", &mid->transform())->AddComponent<CoreBehaviour>();
  EXPECT_EQ(user->GetCoreDef(), &inner);
  // The user keeps the definition it found first, so a provider must have its coreDef set before
  // anything below it asks.
  provider->coreDef = &outer;
  EXPECT_EQ(user->GetCoreDef(), &inner) << "cached on first use";
}

TEST_F(CoreBehaviourLookup, OutsideAnyProviderItLogsTheErrorAndSwitchesItselfOff) {
  auto* user = Make("Stray")->AddComponent<CoreBehaviour>();
  EXPECT_EQ(user->GetCoreDef(), nullptr);
  // Comparing the whole list also proves that the lookup logged the error just once.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"Object Stray is a CoreBehaviour but not a child of a CoreDefProvider and "
                                     "cannot get a CoreDef reference"});
  EXPECT_FALSE(user->enabled());
}

// A throw-away assets folder holding one definition file, beside the waves and the boss a
// level names (in its definitions, "FIGHT" stands for those three fields).
class CoreDefinitionFaults : public ::testing::Test {
 protected:
  CoreDefinitionFaults() {
    // The unit carries the parts its AI component refers to, so it can serve as boss and as wave
    // prefab without adding faults of its own to the lists compared below.
    scratch.Write("templates/unit.json", R"({"name": "Unit", "components": [
      {"$type": "AI", "planeController": {"ref": ".:PlaneController"}, "damageable": {"ref": ".:Damageable"},
       "behaviour": {"ref": ".:AIBehaviourChase"}},
      {"$type": "AIBehaviourChase"}, {"$type": "PlaneController"}, {"$type": "Damageable"}]})");
    scratch.Write("defs/waves.json",
                  R"({"$type": "AiSpawningDefLevel", "aiPool": [{"element": {"prefab": "templates/unit"}}]})");
  }
  // Writes every case to the same path, so each one replaces the last and the reported faults
  // belong to the current JSON alone.
  std::vector<std::string> Faults(std::string json) {
    static const std::string kFight =
        R"("aiSpawnDefLevel": "defs/waves", "aiBossSpawnDefLevel": "defs/waves", "boss": "templates/unit")";
    // The search resumes where the text was just inserted. That ends because the inserted fields
    // do not themselves contain the placeholder.
    for (size_t at = json.find("FIGHT"); at != std::string::npos; at = json.find("FIGHT", at)) json.replace(at, 5, kFight);
    scratch.Write("defs/case.json", json);
    return scratch.PointerFaults();
  }
  // Initialized before the constructor body runs, so the folder is ready for the writes there.
  test::ScratchAssets scratch{"skyswarm_core"};
};

TEST_F(CoreDefinitionFaults, RefusedWithThePointerToTheField) {
  struct Case {
    const char* json;
    // Each message starts with a JSON pointer to the field, where /levels/1/levelCount means the
    // second level. An empty pointer, as in ": missing field", means the root of the document.
    std::vector<std::string> expected;
  };
  // The case with no expected faults shows that the three fight fields and a count make a complete
  // level, so the faults elsewhere come from what each case changes. Faults need not follow the
  // order of the JSON: itemNumberDisplayedDuringLevelUp is written after levelUpXpArray but
  // reported before it. A weight of -2 is within range by itself; the pool is refused because none
  // of its weights is above 0.
  const Case cases[] = {
      {R"({"$type": "ProgressionDef", "levels": []})",
       {"/levels: the level list needs at least one level definition"}},
      {R"({"$type": "ProgressionDef", "levels": [{FIGHT, "levelCount": 2}]})", {}},
      {R"({"$type": "PlayerDef", "levelUpXpArray": []})",
       {"/levelUpXpArray: expected at least one experience amount"}},
      // Counts, durations and weights that drive the run have their ranges.
      {R"({"$type": "ProgressionDef", "levels": [{FIGHT, "sectionCount": 2000000000}]})",
       {"/levels/0/sectionCount: expected an integer between 1 and 100, got 2000000000"}},
      {R"({"$type": "ProgressionDef", "levels": [{FIGHT, "levelCount": 0}, {FIGHT, "levelCount": -3}]})",
       {"/levels/0/levelCount: expected an integer between 1 and 1000000, got 0",
        "/levels/1/levelCount: expected an integer between 1 and 1000000, got -3"}},
      {R"({"$type": "ProgressionDef", "levels": [{FIGHT, "levelDuration": 0}, {FIGHT, "sectionCount": 0}]})",
       {"/levels/0/levelDuration: expected a number between 0.1 and 86400, got 0",
        "/levels/1/sectionCount: expected an integer between 1 and 100, got 0"}},
      {R"({"$type": "ProgressionDef", "levels": [{FIGHT, "randomDiffPool": [{"element": 1, "weight": -2},
                                                                     {"element": 2, "weight": 0}]}]})",
       {"/levels/0/randomDiffPool: no entry has a weight above 0, so nothing can be drawn"}},
      {R"({"$type": "ProgressionDef", "levels": [{FIGHT, "randomDiffPoolAlt": [{"element": 1, "weight": 2147483647}]}]})",
       {"/levels/0/randomDiffPoolAlt/0/weight: expected an integer between -1000000 and 1000000, got 2147483647"}},
      {R"({"$type": "PlayerDef", "levelUpXpArray": [10, 0, -5], "itemNumberDisplayedDuringLevelUp": 0})",
       {"/itemNumberDisplayedDuringLevelUp: expected an integer between 1 and 10, got 0",
        "/levelUpXpArray/1: expected an integer between 1 and 1000000000, got 0",
        "/levelUpXpArray/2: expected an integer between 1 and 1000000000, got -5"}},
      {R"({"$type": "PlayerDef", "levelUpXpArray": [10], "levelUpPostMult": 0.5})",
       {"/levelUpPostMult: expected a number between 1 and 100, got 0.5"}},
      {R"({"$type": "ItemDef", "baseWeight": 0})", {"/baseWeight: expected an integer between 1 and 1000000, got 0"}},
      {R"({"$type": "ItemsDef", "itemLevelAddWeight": 2000000000})",
       {"/itemLevelAddWeight: expected an integer between -1000000 and 1000000, got 2000000000"}},
      // A level is fought: its waves and its boss cannot be left out.
      {R"({"$type": "ProgressionDef", "levels": [{"levelCount": 1, "boss": null}]})",
       {"/levels/0: missing field \"aiSpawnDefLevel\" (the id of a definition)",
        "/levels/0: missing field \"aiBossSpawnDefLevel\" (the id of a definition)",
        "/levels/0/boss: expected a reference to a component, got null (the field is required)"}},
      // A run cannot start without these references.
      {R"({"$type": "CoreDef"})",
       {": missing field \"player\" (the id of a definition)", ": missing field \"itemsDef\" (the id of a definition)",
        ": missing field \"progression\" (the id of a definition)"}},
      {R"({"$type": "CoreDef", "player": null, "itemsDef": null, "progression": null, "maxReviveDuration": -1})",
       {"/maxReviveDuration: expected a number between 0 and 3600, got -1",
        "/player: expected the id of a definition, got null (the field is required)",
        "/itemsDef: expected the id of a definition, got null (the field is required)",
        "/progression: expected the id of a definition, got null (the field is required)"}},
  };
  // The vectors must match in length and order, so an additional or reordered fault fails as well
  // as a missing one. The JSON is printed to identify the case.
  for (const Case& c : cases) EXPECT_EQ(Faults(c.json), c.expected) << c.json;
}

}  // namespace
}  // namespace sky
