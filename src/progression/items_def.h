#pragma once
#include <vector>

#include "engine/reflect/reflect.h"
#include "progression/item_def.h"
#include "toolkit/random/random_pool_element.h"

namespace sky {

// Every item a run may offer, and the weight bonuses of the level-up draw.
struct ItemsDef {
  std::vector<const ItemDef*> allItems;
  int itemOwnedAddWeight = 0;         // for an item already owned
  int itemLevelAddWeight = 0;         // per level of an owned item
  int itemJustUnlockedAddWeight = 0;  // for the item recorded as just unlocked

  static void Reflect(TypeBuilder<ItemsDef>& t) {
    t.Field("allItems", &ItemsDef::allItems)
        .Field("itemOwnedAddWeight", &ItemsDef::itemOwnedAddWeight, Range(-kMaxPoolWeight, kMaxPoolWeight))
        .Field("itemLevelAddWeight", &ItemsDef::itemLevelAddWeight, Range(-kMaxPoolWeight, kMaxPoolWeight))
        .Field("itemJustUnlockedAddWeight", &ItemsDef::itemJustUnlockedAddWeight,
               Range(-kMaxPoolWeight, kMaxPoolWeight));
  }
};

}  // namespace sky
