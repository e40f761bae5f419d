/*
 * Turns the ground distance to the player into a speed that falls as the distance grows, paired
 * with a heading directly away from the player; a load check reports ramp distances given in the
 * wrong order.
 */
#include "enemies/ai_behaviour_flee.h"

#include <algorithm>

#include "enemies/ai_behaviour_math.h"
#include "enemies/enemy_checks.h"
#include "engine/object/game_object.h"
#include "player/player.h"

namespace sky {

AiMove AIBehaviourFlee::UpdateMove(const Player& target) {
  const GroundOffset g(transform().position(), target.transform().position());
  float c = g.distance;
  if (c < fleeMaxSpeedMinDist) c = fleeMaxSpeedMinDist;
  else if (c > fleeMinSpeedMaxDist) c = fleeMinSpeedMaxDist;
  const float span = fleeMinSpeedMaxDist - fleeMaxSpeedMinDist;
  // Equal distances would divide by zero, so t is then 0 and the unit flees at fleeMaxSpeed
  // however far it is. Otherwise, with distances 10 and 30 and speeds 5 and 15, a player 15 away
  // gives t = 0.25 and a speed of 5 + 10 x 0.75 = 12.5.
  const float t = span == 0 ? 0.0f : std::clamp((c - fleeMaxSpeedMinDist) / span, 0.0f, 1.0f);
  return {-g.Toward(), fleeMinSpeed + (fleeMaxSpeed - fleeMinSpeed) * (1 - t)};
}

void AIBehaviourFlee::Reflect(TypeBuilder<AIBehaviourFlee>& t) {
  t.template Base<iAIBehaviour>();
  t.Field("fleeMinSpeed", &AIBehaviourFlee::fleeMinSpeed, Range(0, 1000))
      .Field("fleeMaxSpeed", &AIBehaviourFlee::fleeMaxSpeed, Range(0, 1000))
      .Field("fleeMinSpeedMaxDist", &AIBehaviourFlee::fleeMinSpeedMaxDist, Range(0, 10000))
      .Field("fleeMaxSpeedMinDist", &AIBehaviourFlee::fleeMaxSpeedMinDist, Range(0, 10000));
  t.Validate(+[](const AIBehaviourFlee& f, LoadContext& ctx) {
    if (f.fleeMaxSpeedMinDist > f.fleeMinSpeedMaxDist)
      enemy_checks::FieldError(ctx, "fleeMaxSpeedMinDist", "the full-speed distance must not lie beyond fleeMinSpeedMaxDist");
  });
}

}  // namespace sky
