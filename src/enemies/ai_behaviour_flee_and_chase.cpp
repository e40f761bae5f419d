/*
 * Holds no movement maths of its own: on a call it picks one of two other laws by distance and
 * passes on that law's answer.
 */
#include "enemies/ai_behaviour_flee_and_chase.h"

#include <glm/geometric.hpp>

#include "enemies/enemy_checks.h"
#include "engine/object/game_object.h"
#include "player/player.h"

namespace sky {

AiMove AIBehaviourFleeAndChase::UpdateMove(const Player& target) {
  const float d = glm::length(target.transform().position() - transform().position());
  // This choice uses the 3D distance but both laws measure over the ground. A unit high above the
  // player can therefore be handed to the chase law and still get speed 0 from it.
  iAIBehaviour* law = d > chaseMinDist ? static_cast<iAIBehaviour*>(chase.get()) : flee.get();
  // Without the picked law the move is a zero heading, which keeps the current one, and speed 0.
  return law ? law->UpdateMove(target) : AiMove{};
}

void AIBehaviourFleeAndChase::Reflect(TypeBuilder<AIBehaviourFleeAndChase>& t) {
  t.template Base<iAIBehaviour>();
  t.Field("chaseMinDist", &AIBehaviourFleeAndChase::chaseMinDist, Range(0, 10000))
      .Field("chase", &AIBehaviourFleeAndChase::chase)
      .Field("flee", &AIBehaviourFleeAndChase::flee);
  t.Validate(+[](const AIBehaviourFleeAndChase& b, LoadContext& ctx) {
    if (!b.chase) enemy_checks::FieldError(ctx, "chase", "the flee-and-chase law needs its chase law");
    if (!b.flee) enemy_checks::FieldError(ctx, "flee", "the flee-and-chase law needs its flee law");
  });
}

}  // namespace sky
