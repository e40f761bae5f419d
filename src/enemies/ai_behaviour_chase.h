#pragma once
#include "enemies/ai_behaviour.h"

namespace sky {

// Heads for the player over the ground plane; inside chaseMinDist it keeps facing the player
// but stops pushing closer.
class AIBehaviourChase : public iAIBehaviour {
 public:
  float chaseSpeed = 0;    // world units/s
  float chaseMinDist = 0;  // world units, horizontal

  AiMove UpdateMove(const Player& target) override;

  static void Reflect(TypeBuilder<AIBehaviourChase>& t);
};

}  // namespace sky
