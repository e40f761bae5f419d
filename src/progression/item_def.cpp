/*
 * Describes an item to the reflection system, rejects an infinite item without levels at load, and
 * finds a readable name for log messages.
 */
#include "progression/item_def.h"

#include "engine/assets/asset_database.h"
#include "engine/object/world.h"
#include "toolkit/random/random_pool_element.h"

namespace sky {

void ItemDef::Reflect(TypeBuilder<ItemDef>& t) {
  // The range of baseWeight starts at 1, so an item that takes no bonuses still has a positive
  // weight in the draw.
  t.Field("itemName", &ItemDef::itemName)
      .Field("sprite", &ItemDef::sprite)
      .Field("cooldownGaugeColor", &ItemDef::cooldownGaugeColor)
      .Field("showInGame", &ItemDef::showInGame)
      .Field("weaponPrefab", &ItemDef::weaponPrefab)
      .Field("isArmWeapon", &ItemDef::isArmWeapon)
      .Field("characterItem", &ItemDef::characterItem)
      .Field("globalItem", &ItemDef::globalItem)
      .Field("unlockLevel", &ItemDef::unlockLevel)
      .Field("baseWeight", &ItemDef::baseWeight, Range(1, kMaxPoolWeight))
      .Field("cumulWeight", &ItemDef::cumulWeight)
      .Field("fxToPlay", &ItemDef::fxToPlay)
      .Field("required_item_to_appear", &ItemDef::required_item_to_appear)
      .Field("selfBaseStats", &ItemDef::selfBaseStats)
      .Field("levels", &ItemDef::levels)
      .Field("addHp", &ItemDef::addHp)
      .Field("infinite", &ItemDef::infinite);
  // Levels past the list repeat the last one, so an infinite item needs one to repeat.
  t.Validate(+[](const ItemDef& d, LoadContext& ctx) {
    // AtMax is false for an infinite item whatever its level, so without levels it could be
    // offered again and again with no upgrade to give.
    if (d.infinite && d.levels.empty()) {
      LoadContext::Scope s(ctx, "levels");
      ctx.Error("an infinite item needs at least one level");
    }
  });
}

std::string ItemAssetName(const ItemDef& item) {
  World* world = World::Current();
  AssetDatabase* db = world ? world->assets() : nullptr;
  std::string id = db ? db->IdOf(&item) : std::string();
  // No current world, no asset database or an item unknown to it all end here.
  if (id.empty()) return item.itemName;
  const size_t slash = id.rfind('/');
  // An id "weapons/rocket" gives "rocket"; an id without a slash is returned whole.
  return slash == std::string::npos ? id : id.substr(slash + 1);
}

}  // namespace sky
