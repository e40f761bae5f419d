/*
 * Describes the player's definition to the reflection system, as an extension of the experience
 * table.
 */
#include "player/player_def.h"

#include "player/player.h"

namespace sky {

void PlayerDef::Reflect(TypeBuilder<PlayerDef>& t) {
  t.template Base<PlayerXpTable>();
  t.Field("prefab", &PlayerDef::prefab)
      .Field("stopOnRelease", &PlayerDef::stopOnRelease)
      .Field("swerveControls", &PlayerDef::swerveControls)
      .Field("swerveSensibility", &PlayerDef::swerveSensibility)
      .Field("itemNumberDisplayedDuringLevelUp", &PlayerDef::itemNumberDisplayedDuringLevelUp, Range(1, 10));
  // Hands the definition to the base table's own check, so the curve is validated here too.
  t.Validate(+[](const PlayerDef& d, LoadContext& ctx) { PlayerXpTable::Check(d, ctx); });
}

}  // namespace sky
