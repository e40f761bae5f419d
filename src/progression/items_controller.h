#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/events/event.h"
#include "engine/math/seeded_random.h"
#include "progression/item_handler.h"
#include "progression/items_def.h"
#include "progression/stat_upgrade.h"
#include "toolkit/random/random_pool_element.h"

namespace sky {

// The player's items for one run: adds and levels them, recomputes every item's stats when the
// set changes, and draws the weighted offers of each level-up.
class ItemsController {
 public:
  using WeigthedItem = RandomPoolElement<const ItemDef*>;
  // Keeps the items for which it returns true; an empty filter keeps every item.
  using ItemFilter = std::function<bool(const ItemDef&)>;

  void SetDef(const ItemsDef* itemsDef) { def = itemsDef; }
  void SetUnlockedItems(std::vector<const ItemDef*> itemList) { unlockedItems_ = std::move(itemList); }
  void SetJustUnlockedItem(const ItemDef* itemDef) { lastUnlockedItem = itemDef; }

  const std::vector<ItemHandlerPtr>& OwnedItems() const { return ownedItems_; }
  const std::vector<const ItemDef*>& UnlockedItems() const { return unlockedItems_; }

  // A new item joins at level 0; an owned one gains a level. Stats are recomputed before
  // onItemAdded / onItemUpgraded, so listeners see the final values.
  void AddItem(const ItemDef* item);
  void AddItems(const std::vector<const ItemDef*>& itemList);
  // Forgets every owned item; raises and recomputes nothing.
  void Clear() { ownedItems_.clear(); }
  ItemHandlerPtr GetItemHandler(const ItemDef* item) const;

  // Every owned item gets its own self upgrades and the global upgrades of all owned items.
  void UpdateStats();
  std::vector<StatUpgrade> GetGlobaStatsUpgrade() const;
  std::vector<StatUpgrade> GetItemSelfUpgrade(const ItemHandler& handler) const;
  // Folds the upgrades of every level the item has reached (an infinite item past its list
  // repeats its last level once per extra level).
  static void AddItemUpgrades(std::vector<StatUpgrade>& result, StatUpgradeTarget targetType,
                              const ItemHandler& handler);

  // The unlocked items that may be offered now, in order.
  std::vector<const ItemDef*> GetItemToAddPool(const ItemFilter& additionalFilter = {}) const;
  // The level-up draw: distinct items in draw order, or no list when nothing can be offered.
  std::optional<std::vector<const ItemDef*>> GetItemsToShow(SeededRandom& random, int slotCount,
                                                            const ItemFilter& filter = {}) const;
  std::vector<const ItemDef*> GetItemsToShowWeighted(SeededRandom& random, const std::vector<const ItemDef*>& itemPool,
                                                     int slotCount) const;
  int GetItemFinalWeight(const ItemDef& item) const;
  void DebugPoolDraw(int idx, const std::vector<WeigthedItem>& pool, const ItemDef& drawn) const;

  Event<const ItemHandlerPtr&> onItemAdded;
  Event<const ItemHandlerPtr&> onItemUpgraded;

  const ItemDef* lastUnlockedItem = nullptr;
  const ItemsDef* def = nullptr;

 private:
  std::vector<ItemHandlerPtr> ownedItems_;
  std::vector<const ItemDef*> unlockedItems_;
};

}  // namespace sky
