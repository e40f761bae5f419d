/*
 * Builds an owned item's stats from its base values and tells when its levels run out.
 */
#include "progression/item_handler.h"

namespace sky {

ItemHandler::ItemHandler(const ItemDef& item)
    : item_(&item), stats_(std::make_shared<StatsHandler>(item.selfBaseStats)) {}

// With 3 levels the last is level 2. The cast keeps an empty list from wrapping around: its limit
// is -1, so such an item is at its maximum from level 0.
bool ItemHandler::AtMax() const {
  return !item_->infinite && level_ >= static_cast<int>(item_->levels.size()) - 1;
}

}  // namespace sky
