/*
 * Checks progression definitions from two sides: small JSON files with planted mistakes, and the
 * definitions that ship with the game. The first group writes each case into a scratch folder and
 * compares the complete list of faults, so an extra message fails as well as a missing one. The
 * second loads the real items and checks that the stat names in them match the constants used in
 * code, where a misspelt string would otherwise go unnoticed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "progression/items_def.h"
#include "progression/player_xp_table.h"
#include "progression/stat_types.h"
#include "support/scratch_assets.h"
#include "support/test_world.h"

namespace sky {
namespace {

// A throw-away assets folder holding one definition file.
class ProgressionDefinitionFaults : public ::testing::Test {
 protected:
  // Each case is written to the same path and so takes the place of the one before, which keeps
  // old faults out of the result.
  std::vector<std::string> Faults(const std::string& json) {
    scratch.Write("defs/case.json", json);
    return scratch.PointerFaults();
  }
  test::ScratchAssets scratch{"skyswarm_progression"};
};

TEST_F(ProgressionDefinitionFaults, RefusedWithThePointerToTheField) {
  struct Case {
    const char* json;
    std::vector<std::string> expected;
  };
  // In the first case the record "ok" has a level and adds no fault, while "heal" is reported
  // under its own record name. The second case shows that an item without levels is accepted as
  // long as it is not infinite.
  const Case cases[] = {
      {R"({"$type": "ItemDef", "$records": {"ok": {"levels": [{"upgrades": []}], "infinite": true},
                                            "heal": {"infinite": true, "addHp": 20}}})",
       {"/$records/heal/levels: an infinite item needs at least one level"}},
      {R"({"$type": "ItemDef", "itemName": "plain", "infinite": false})", {}},
      {R"({"$type": "PlayerXpTable", "levelUpXpArray": []})",
       {"/levelUpXpArray: expected at least one experience amount"}},
      {R"({"$type": "ItemDef", "levels": [{"upgrades": [{"type": "hp", "target": "SUT_EVERYONE"}]}]})",
       {"/levels/0/upgrades/0/target: unknown StatUpgradeTarget \"SUT_EVERYONE\" (expected one of SUT_SELF, SUT_GLOBAL)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Faults(c.json), c.expected) << c.json;
}

// The shipped items name their stats with the same strings the code's constants hold.
TEST(ShippedItems, CharacterItemCarriesThePlanesStats) {
  const ItemsDef* items = test::ShippedAssets().Definition<ItemsDef>("defs/items_def");
  ASSERT_NE(items, nullptr);
  const ItemDef* plane = test::ShippedAssets().Definition<ItemDef>("defs/items/plane");
  ASSERT_NE(plane, nullptr);
  EXPECT_TRUE(plane->characterItem);
  std::vector<std::string> types;
  for (const StatValue& v : plane->selfBaseStats) types.push_back(v.type);
  for (const char* wanted : {StatTypes::kHp, StatTypes::kForwardSpeed, StatTypes::kRotationSpeed,
                             StatTypes::kCritChance, StatTypes::kCritDamage})
    EXPECT_NE(std::find(types.begin(), types.end(), wanted), types.end()) << wanted;

  // Every global upgrade of an offered item names a stat some item holds as a base value,
  // or it would change nothing.
  std::vector<std::string> known = types;
  // These stats belong to weapons, so the plane does not list them. A new weapon stat that item
  // levels upgrade has to be added here too.
  for (const char* weaponStat : {StatTypes::kDamage, StatTypes::kShootDelay, StatTypes::kObjectScale,
                                 StatTypes::kProjectileCount, StatTypes::kProjectileSpeed})
    known.push_back(weaponStat);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(items->allItems.empty());
  for (const ItemDef* item : items->allItems) {
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item, plane) << "the plane itself is never offered";
    // An item with weight 0 could not be drawn.
    EXPECT_GT(item->baseWeight, 0) << item->itemName;
    for (const ItemLevelDef& level : item->levels)
      for (const StatUpgrade& u : level.upgrades)
        EXPECT_NE(std::find(known.begin(), known.end(), u.type), known.end()) << item->itemName << ": " << u.type;
  }
}

}  // namespace
}  // namespace sky
