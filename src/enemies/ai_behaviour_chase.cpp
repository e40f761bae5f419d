/*
 * Steers a unit straight at the player over the ground plane and, once it is near, drops its speed
 * to zero while still giving a heading.
 */
#include "enemies/ai_behaviour_chase.h"

#include "enemies/ai_behaviour_math.h"
#include "engine/object/game_object.h"
#include "player/player.h"

namespace sky {

AiMove AIBehaviourChase::UpdateMove(const Player& target) {
  const GroundOffset g(transform().position(), target.transform().position());
  // The comparison is strict, so at exactly chaseMinDist the speed is already 0.
  return {g.Toward(), g.distance > chaseMinDist ? chaseSpeed : 0.0f};
}

void AIBehaviourChase::Reflect(TypeBuilder<AIBehaviourChase>& t) {
  t.template Base<iAIBehaviour>();
  t.Field("chaseSpeed", &AIBehaviourChase::chaseSpeed, Range(0, 1000))
      .Field("chaseMinDist", &AIBehaviourChase::chaseMinDist, Range(0, 10000));
}

}  // namespace sky
