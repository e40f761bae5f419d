#pragma once
#include <memory>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "progression/item_def.h"
#include "progression/stats_handler.h"

namespace sky {

// One owned item: its definition, its 0-based level (shown counted from 1) and its live stats.
class ItemHandler {
 public:
  explicit ItemHandler(const ItemDef& item);

  const ItemDef* Item() const { return item_; }
  int Level() const { return level_; }
  void SetLevel(int level) { level_ = level; }
  const std::shared_ptr<StatsHandler>& Stats() const { return stats_; }

  void LevelUp() { ++level_; }
  // Not infinite and at (or past) its last level.
  bool AtMax() const;

  // The weapon holder the player made for the item's weapon, set by the player.
  Ref<GameObject> instanciatedObject;

 private:
  const ItemDef* item_;
  int level_ = 0;
  std::shared_ptr<StatsHandler> stats_;
};

using ItemHandlerPtr = std::shared_ptr<ItemHandler>;

}  // namespace sky
