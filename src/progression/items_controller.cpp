/*
 * Keeps the owned items of a run, folds their upgrades into stats and draws the level-up offers.
 * Each add goes through AddItem, which changes the set, recomputes all stats and only then raises
 * the event. An offer starts from the unlocked items, drops those that may not appear, weighs the
 * rest and draws without repeats. Drawing changes no owned item; a chosen offer has to come back
 * through AddItem.
 */
#include "progression/items_controller.h"

#include <algorithm>
#include <limits>

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "progression/stats_helpers.h"
#include "toolkit/random/random_pool_utils.h"

namespace sky {

void ItemsController::AddItem(const ItemDef* item) {
  if (!item) return;
  if (ItemHandlerPtr handler = GetItemHandler(item)) {
    handler->LevelUp();
    UpdateStats();
    onItemUpgraded.Raise(handler);
    return;
  }
  auto handler = std::make_shared<ItemHandler>(*item);
  // Joins the list before the recompute, so its global upgrades reach the other items and its own
  // stats are filled in.
  ownedItems_.push_back(handler);
  UpdateStats();
  onItemAdded.Raise(handler);
}

void ItemsController::AddItems(const std::vector<const ItemDef*>& itemList) {
  for (const ItemDef* item : itemList) AddItem(item);
}

// Items are matched by the address of their definition. AddItem levels an owned item instead of
// adding it again, so there is one handler at most.
ItemHandlerPtr ItemsController::GetItemHandler(const ItemDef* item) const {
  for (const ItemHandlerPtr& h : ownedItems_)
    if (h->Item() == item) return h;
  return nullptr;
}

void ItemsController::UpdateStats() {
  // Gathered once from all owned items before any is updated, as each handler needs the same full
  // list.
  const std::vector<StatUpgrade> global = GetGlobaStatsUpgrade();
  for (const ItemHandlerPtr& h : ownedItems_) h->Stats()->UpdateValues(global, GetItemSelfUpgrade(*h));
}

std::vector<StatUpgrade> ItemsController::GetGlobaStatsUpgrade() const {
  std::vector<StatUpgrade> result;
  for (const ItemHandlerPtr& h : ownedItems_) AddItemUpgrades(result, StatUpgradeTarget::SUT_GLOBAL, *h);
  return result;
}

std::vector<StatUpgrade> ItemsController::GetItemSelfUpgrade(const ItemHandler& handler) const {
  std::vector<StatUpgrade> result;
  AddItemUpgrades(result, StatUpgradeTarget::SUT_SELF, handler);
  return result;
}

void ItemsController::AddItemUpgrades(std::vector<StatUpgrade>& result, StatUpgradeTarget targetType,
                                      const ItemHandler& handler) {
  const std::vector<ItemLevelDef>& levels = handler.Item()->levels;
  const int n = static_cast<int>(levels.size());
  if (n == 0) return;
  // Level 0 already grants the first entry. With 3 entries, level 1 folds entries 0 and 1; a level
  // past the list stops at entry 2.
  const int reached = std::min(handler.Level(), n - 1);
  for (int k = 0; k <= reached; ++k) StatsHelpers::AddUpgradeList(result, targetType, levels[k].upgrades);
  // With 3 entries and level 4, this runs for 3 and 4, so the last entry counts three times in
  // all.
  if (handler.Item()->infinite)
    for (int extra = n; extra <= handler.Level(); ++extra)
      StatsHelpers::AddUpgradeList(result, targetType, levels[n - 1].upgrades);
}

std::vector<const ItemDef*> ItemsController::GetItemToAddPool(const ItemFilter& additionalFilter) const {
  std::vector<const ItemDef*> pool;
  for (const ItemDef* item : unlockedItems_) {
    if (!item) continue;
    if (additionalFilter && !additionalFilter(*item)) continue;
    // Owning the required item at any level is enough.
    if (item->required_item_to_appear && !GetItemHandler(item->required_item_to_appear)) continue;
    if (ItemHandlerPtr owned = GetItemHandler(item); owned && owned->AtMax()) continue;
    pool.push_back(item);
  }
  return pool;
}

std::optional<std::vector<const ItemDef*>> ItemsController::GetItemsToShow(SeededRandom& random, int slotCount,
                                                                           const ItemFilter& filter) const {
  const std::vector<const ItemDef*> pool = GetItemToAddPool(filter);
  if (pool.empty()) {
    Log::Warning("Cannot open item shop : all items already at max level. ");
    return std::nullopt;
  }
  // A pool smaller than the slot count just gives fewer offers.
  return GetItemsToShowWeighted(random, pool, std::min(slotCount, static_cast<int>(pool.size())));
}

std::vector<const ItemDef*> ItemsController::GetItemsToShowWeighted(SeededRandom& random,
                                                                    const std::vector<const ItemDef*>& itemPool,
                                                                    int slotCount) const {
  std::vector<WeigthedItem> pool;
  pool.reserve(itemPool.size());
  // Weights are worked out once: no item changes level during the draw.
  for (const ItemDef* item : itemPool) pool.push_back({item, GetItemFinalWeight(*item)});

  std::vector<const ItemDef*> result;
  for (int slot = 0; slot < slotCount; ++slot) {
    const ItemDef* drawn = pool.empty() ? nullptr : RandomPoolUtils::DrawElementFromPool(random, pool);
    // An empty pool, or one left with no positive weight: keep what was drawn so far.
    if (!drawn) {
      Log::Error("Not enough item in pool for target quantity");
      break;
    }
    // Logged before the removal below, so the text shows the pool this draw was made from.
    DebugPoolDraw(slot, pool, *drawn);
    // Removing the drawn item keeps it from filling a second slot.
    std::erase_if(pool, [drawn](const WeigthedItem& e) { return e.element == drawn; });
    result.push_back(drawn);
  }
  return result;
}

// A base of 10, an owned bonus of 5 and a level bonus of 2 at level 3 give 10 + 5 + 6 = 21.
// Bonuses may be negative, so the result can fall to 0 or below.
int ItemsController::GetItemFinalWeight(const ItemDef& item) const {
  if (!item.cumulWeight) return item.baseWeight;
  // In 64 bits: the level bonus grows with an infinite item's level.
  int64_t w = item.baseWeight;
  if (def && &item == lastUnlockedItem) w += def->itemJustUnlockedAddWeight;
  if (ItemHandlerPtr owned = GetItemHandler(&item))
    w += def ? def->itemOwnedAddWeight + int64_t(def->itemLevelAddWeight) * owned->Level() : 0;
  // Limited before narrowing, so a huge weight stays at the int limit instead of changing sign.
  return int(std::clamp<int64_t>(w, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void ItemsController::DebugPoolDraw(int idx, const std::vector<WeigthedItem>& pool, const ItemDef& drawn) const {
  std::string text = "== Item " + std::to_string(idx) + " pool : == ";
  for (const WeigthedItem& e : pool)
    text += "\n - " + (e.element ? ItemAssetName(*e.element) : std::string()) + " : weight = " + std::to_string(e.weight);
  text += "\n=> Draw = " + ItemAssetName(drawn);
  Log::Info(text);
}

}  // namespace sky
