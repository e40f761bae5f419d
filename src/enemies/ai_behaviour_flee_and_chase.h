#pragma once
#include "enemies/ai_behaviour.h"
#include "enemies/ai_behaviour_chase.h"
#include "enemies/ai_behaviour_flee.h"

namespace sky {

// Closes in while farther than chaseMinDist from the player (measured in 3D, height included)
// and backs off inside it: the unit hovers around that distance.
class AIBehaviourFleeAndChase : public iAIBehaviour {
 public:
  float chaseMinDist = 0;
  Ref<AIBehaviourChase> chase;
  Ref<AIBehaviourFlee> flee;

  AiMove UpdateMove(const Player& target) override;

  static void Reflect(TypeBuilder<AIBehaviourFleeAndChase>& t);
};

}  // namespace sky
