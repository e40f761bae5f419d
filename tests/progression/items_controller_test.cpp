/*
 * Exercises the controller that owns the items of a run, from adding and levelling them to drawing
 * the next offer. Adding an item creates a handler at level 0 or raises the existing one, and
 * recomputes stats before listeners hear of it. Offers start from the unlocked items, lose those
 * at their maximum or with an unmet requirement, and are then drawn by weight without repeats.
 * Random draws use seeded generators, and captured log texts show which way a draw ended.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "progression/items_controller.h"

namespace sky {
namespace {

constexpr auto kSelf = StatUpgradeTarget::SUT_SELF;
constexpr auto kGlobal = StatUpgradeTarget::SUT_GLOBAL;

ItemLevelDef Level(std::vector<StatUpgrade> upgrades) { return ItemLevelDef{std::move(upgrades)}; }
// Upgrade by a fixed amount. The fourth field, left at 0 here, is a percentage: 50 turns a damage
// of 10 into 15.
StatUpgrade Abs(const char* type, StatUpgradeTarget target, float amount) { return {type, target, amount, 0, 0}; }

class ItemsTest : public ::testing::Test {
 protected:
  ItemsTest() { controller.SetDef(&itemsDef); }
  // The default is a single empty level, so one add already brings such an item to its maximum.
  // Several tests rely on this to take an item out of the pool.
  ItemDef& NewItem(const std::string& name, std::vector<StatValue> stats = {}, std::vector<ItemLevelDef> levels = {Level({})}) {
    ItemDef& d = items.emplace_back();
    d.itemName = name;
    d.selfBaseStats = std::move(stats);
    d.levels = std::move(levels);
    return d;
  }
  void AddTimes(const ItemDef& item, int times) {
    for (int i = 0; i < times; ++i) controller.AddItem(&item);
  }
  std::vector<std::string> Names(const std::vector<const ItemDef*>& list) {
    std::vector<std::string> out;
    for (const ItemDef* d : list) out.push_back(d->itemName);
    return out;
  }

  // Tests hold references and the controller holds pointers to these while more items are made,
  // which a vector would break when it grows. Being declared before the controller, they also
  // outlive it.
  std::deque<ItemDef> items;  // stable addresses
  ItemsDef itemsDef;
  ItemsController controller;
  LogCapture log;
};

TEST_F(ItemsTest, AddingTheSameItemLevelsItWithStatsReadyForListeners) {
  // Levels add up on the base value: 10 + 1 = 11, then + 2 = 13, then + 4 = 17. Level numbers
  // start at 0, so three adds end at level 2.
  const ItemDef& gun = NewItem("gun", {{"damage", 10}},
                               {Level({Abs("damage", kSelf, 1)}), Level({Abs("damage", kSelf, 2)}),
                                Level({Abs("damage", kSelf, 4)})});
  std::vector<std::string> heard;
  auto listen = [&](const char* what) {
    // what is copied because it is a parameter of the outer lambda and is gone by the time the
    // event fires, while heard lives as long as the test.
    return [&, what](const ItemHandlerPtr& h) {
      // Reading the stats inside the callback shows that they were recomputed before the event was
      // raised.
      heard.push_back(std::string(what) + " level " + std::to_string(h->Level()) + " damage " +
                      std::to_string(int(h->Stats()->GetValue("damage"))));
    };
  };
  controller.onItemAdded.Add(listen("added"));
  controller.onItemUpgraded.Add(listen("upgraded"));
  AddTimes(gun, 3);
  ASSERT_EQ(controller.OwnedItems().size(), 1u);
  EXPECT_EQ(controller.OwnedItems()[0]->Level(), 2);
  EXPECT_EQ(heard, (std::vector<std::string>{"added level 0 damage 11", "upgraded level 1 damage 13",
                                             "upgraded level 2 damage 17"}));
}

TEST_F(ItemsTest, LevelsPastTheListRepeatTheLastOnlyForInfiniteItems) {
  struct Case {
    bool infinite;
    int adds;
    float expectedPower;
    bool atMax;
  };
  // The powers 1, 10 and 100 make the sum show which levels were applied: 411 is 1 + 10 + 100 plus
  // three more times 100. The level number keeps rising past the list even when nothing is gained.
  const Case cases[] = {
      {false, 3, 111, true},   // level 2 of 3: at maximum
      {false, 4, 111, true},   // level 3 gains nothing more
      {true, 6, 411, false},   // level 5: levels 0, 1, 2 then level 2 three more times
  };
  for (const Case& c : cases) {
    // A new controller for each case keeps items owned in an earlier case out of the pool.
    ItemsController ic;
    ic.SetDef(&itemsDef);
    ItemDef& item = NewItem("engine", {{"power", 0}},
                            {Level({Abs("power", kSelf, 1)}), Level({Abs("power", kSelf, 10)}),
                             Level({Abs("power", kSelf, 100)})});
    item.infinite = c.infinite;
    ic.SetUnlockedItems({&item});
    for (int i = 0; i < c.adds; ++i) ic.AddItem(&item);
    const ItemHandlerPtr h = ic.GetItemHandler(&item);
    EXPECT_EQ(h->Level(), c.adds - 1);
    EXPECT_FLOAT_EQ(h->Stats()->GetValue("power"), c.expectedPower) << "adds " << c.adds;
    EXPECT_EQ(h->AtMax(), c.atMax);
    EXPECT_EQ(ic.GetItemToAddPool().empty(), c.atMax) << "an item at its maximum leaves the pool";
  }
}

// With an empty list there is no last level to repeat, so the base value of 5 stays as it is. The
// item still does not count as being at its maximum.
TEST_F(ItemsTest, InfiniteItemWithoutLevelsAddsNothing) {
  ItemDef& heal = NewItem("heal", {{"hp", 5}}, {});
  heal.infinite = true;
  AddTimes(heal, 3);
  EXPECT_FLOAT_EQ(controller.OwnedItems()[0]->Stats()->GetValue("hp"), 5);
  EXPECT_FALSE(controller.OwnedItems()[0]->AtMax());
}

TEST_F(ItemsTest, GlobalUpgradesReachEveryOwnedItemHoldingThatStat) {
  ItemDef& plane = NewItem("plane", {{"hp", 100}, {"critChance", 0.05f}});
  plane.characterItem = true;
  const ItemDef& gun = NewItem("gun", {{"damage", 10}});
  const ItemDef& armor = NewItem("armor", {}, {Level({Abs("hp", kGlobal, 20)}), Level({Abs("hp", kGlobal, 30)})});
  const ItemDef& rounds = NewItem("rounds", {}, {Level({{"damage", kGlobal, 0, 50, 0}, Abs("critChance", kGlobal, 0.1f)})});
  // armor is listed twice and so reaches level 1, giving 100 + 20 + 30 = 150 hit points. The
  // upgrades must reach items that were added before them.
  controller.AddItems({&plane, &gun, &armor, &rounds, &armor});
  EXPECT_FLOAT_EQ(controller.GetItemHandler(&plane)->Stats()->GetValue("hp"), 150);
  EXPECT_FLOAT_EQ(controller.GetItemHandler(&plane)->Stats()->GetValue("critChance"), 0.15f);
  EXPECT_FLOAT_EQ(controller.GetItemHandler(&gun)->Stats()->GetValue("damage"), 15);
  // armor has no base value for hp, and its global upgrade does not create one.
  EXPECT_TRUE(controller.GetItemHandler(&armor)->Stats()->CurrentValues().empty());
}

TEST_F(ItemsTest, RequiredItemGatesTheOffer) {
  const ItemDef& gun = NewItem("gun");
  ItemDef& barrel = NewItem("barrel");
  barrel.required_item_to_appear = &gun;
  // The gated item is listed first, so its absence from the offer comes from the requirement and
  // not from its place in the list.
  controller.SetUnlockedItems({&barrel, &gun});
  EXPECT_EQ(Names(controller.GetItemToAddPool()), std::vector<std::string>{"gun"});
  controller.AddItem(&gun);
  EXPECT_EQ(Names(controller.GetItemToAddPool()), std::vector<std::string>{"barrel"}) << "gun is now at max";
  // The predicate keeps the items for which it returns true, so excluding barrel leaves nothing.
  EXPECT_EQ(Names(controller.GetItemToAddPool([](const ItemDef& d) { return d.itemName != "barrel"; })),
            std::vector<std::string>{});
}

TEST_F(ItemsTest, FinalWeightAddsOwnedLevelAndJustUnlockedBonuses) {
  itemsDef.itemOwnedAddWeight = 5;
  itemsDef.itemLevelAddWeight = 2;
  itemsDef.itemJustUnlockedAddWeight = 4;
  // Five levels keep an item below its maximum after four adds, when it stands at level 3.
  std::vector<ItemLevelDef> fiveLevels(5, Level({}));
  ItemDef& owned = NewItem("owned", {}, fiveLevels);
  ItemDef& flat = NewItem("flat", {}, fiveLevels);
  ItemDef& fresh = NewItem("fresh", {}, fiveLevels);
  ItemDef& unseen = NewItem("unseen", {}, fiveLevels);
  for (ItemDef* d : {&owned, &flat, &fresh, &unseen}) d->baseWeight = 10;
  // Turns off both the owned and the level bonus for this item, which leaves the base weight of
  // 10.
  flat.cumulWeight = false;
  AddTimes(owned, 4);
  AddTimes(flat, 4);
  controller.SetJustUnlockedItem(&fresh);
  EXPECT_EQ(controller.GetItemFinalWeight(owned), 21);  // 10 + 5 + 2 x 3
  EXPECT_EQ(controller.GetItemFinalWeight(flat), 10);
  EXPECT_EQ(controller.GetItemFinalWeight(fresh), 14);
  EXPECT_EQ(controller.GetItemFinalWeight(unseen), 10);
}

TEST_F(ItemsTest, DrawsDistinctItemsAndNeverMoreThanOffered) {
  std::vector<const ItemDef*> five;
  for (const char* n : {"a", "b", "c", "d", "e"}) five.push_back(&NewItem(n));
  controller.SetUnlockedItems(five);
  // Many seeds are tried because a repeated item might not show up with a single one.
  for (int seed = 1; seed <= 40; ++seed) {
    SeededRandom random(seed);
    auto drawn = controller.GetItemsToShow(random, 3);
    ASSERT_TRUE(drawn.has_value());
    const std::set<const ItemDef*> distinct(drawn->begin(), drawn->end());
    EXPECT_EQ(drawn->size(), 3u);
    EXPECT_EQ(distinct.size(), 3u) << "seed " << seed;
  }

  // Asking for three when two are offered gives both and logs no error, unlike a pool that runs
  // out of weight.
  controller.SetUnlockedItems({five[0], five[1]});
  SeededRandom random(3);
  auto drawn = controller.GetItemsToShow(random, 3);
  ASSERT_TRUE(drawn.has_value());
  EXPECT_EQ(std::set<const ItemDef*>(drawn->begin(), drawn->end()), (std::set<const ItemDef*>{five[0], five[1]}));
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(ItemsTest, EachDrawLogsItsPool) {
  ItemDef& a = NewItem("a");
  ItemDef& b = NewItem("b");
  b.baseWeight = 2;
  controller.SetUnlockedItems({&a, &b});
  SeededRandom random(1);
  auto drawn = controller.GetItemsToShow(random, 1);
  ASSERT_TRUE(drawn.has_value());
  ASSERT_EQ(drawn->size(), 1u);
  // The message lists the pool before the draw. The drawn name is taken from the result, so the
  // test does not depend on what the seed picks.
  EXPECT_EQ(log.Texts(LogLevel::Info),
            std::vector<std::string>{"== Item 0 pool : == \n - a : weight = 1\n - b : weight = 2\n=> Draw = " +
                                     (*drawn)[0]->itemName});
}

TEST_F(ItemsTest, NothingToOfferGivesNoList) {
  const ItemDef& a = NewItem("a");
  controller.SetUnlockedItems({&a});
  controller.AddItem(&a);
  SeededRandom random(1);
  // The result is an empty optional and not an empty list, so a caller can tell that there is no
  // shop to open.
  EXPECT_FALSE(controller.GetItemsToShow(random, 3).has_value());
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{"Cannot open item shop : all items already at max level. "});
}

TEST_F(ItemsTest, PoolWithoutPositiveWeightsStopsWithWhatWasDrawn) {
  ItemDef& heavy = NewItem("heavy");
  ItemDef& dead = NewItem("dead");
  heavy.baseWeight = 5;
  dead.baseWeight = 0;
  SeededRandom random(1);
  // Called with a ready pool, which skips the filtering. Once heavy is drawn the remaining weight
  // is 0, so the second draw cannot pick anything and the list stays short.
  auto drawn = controller.GetItemsToShowWeighted(random, {&heavy, &dead}, 2);
  EXPECT_EQ(Names(drawn), std::vector<std::string>{"heavy"});
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Not enough item in pool for target quantity"});
}

}  // namespace
}  // namespace sky
