#pragma once
#include <vector>

#include "core/ai_stats_modifier.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

class AI;
class Player;

// The live enemy units of the run, in registration order. Registering a unit sets it up for the
// current level; a unit leaves the list when it dies. Units that went away without dying (their
// section was replaced, or they went back to a pool) are dropped the next time the list is read.
class AisController : public Component {
 public:
  Ref<Player> player;
  AiStatsModifier aiStatsMod;                // the level's multipliers, combined by the core
  AiStatsModifier aiStatsModPerPlayerLevel;  // raised to the player's run level

  // The live units (pruned of the gone ones first).
  const std::vector<Ref<AI>>& Ais();
  int Count() { return int(Ais().size()); }

  void Setup(Player* p, const AiStatsModifier& levelStatsMod, const AiStatsModifier& perPlayerLevelStatsMod);
  void RegisterAi(AI* ai);
  void Go();
  // Sends every registered unit away (back to its pool, or destroyed) and empties the list.
  void Cleanup();

  static void Reflect(TypeBuilder<AisController>&) {}

 private:
  void Forget(const AI* ai);

  std::vector<Ref<AI>> ais_;
};

}  // namespace sky
