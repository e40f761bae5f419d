#pragma once
#include "enemies/ai_behaviour.h"

namespace sky {

// Runs away from the player over the ground plane: at fleeMaxSpeed within fleeMaxSpeedMinDist,
// at fleeMinSpeed from fleeMinSpeedMaxDist on, linearly between.
class AIBehaviourFlee : public iAIBehaviour {
 public:
  float fleeMinSpeed = 0;
  float fleeMaxSpeed = 0;
  float fleeMinSpeedMaxDist = 0;
  float fleeMaxSpeedMinDist = 0;

  AiMove UpdateMove(const Player& target) override;

  static void Reflect(TypeBuilder<AIBehaviourFlee>& t);
};

}  // namespace sky
