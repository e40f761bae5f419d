/*
 * Enters the enemy module's types into the type registry in one call, each under a string equal to
 * its C++ name. Parts come before the types built from them.
 */
#include "enemies/enemies_types.h"

#include "enemies/ai.h"
#include "enemies/ai_behaviour_chase.h"
#include "enemies/ai_behaviour_flee.h"
#include "enemies/ai_behaviour_flee_and_chase.h"
#include "enemies/ai_spawner_controller.h"
#include "enemies/ai_spawning_def.h"
#include "enemies/ais_controller.h"
#include "enemies/shot_climb.h"
#include "engine/reflect/type_registry.h"

namespace sky {

void RegisterEnemiesTypes(TypeRegistry& registry) {
  // AISpawnGroup precedes the pool element that wraps it, which in turn precedes the level
  // definition holding a list of such elements.
  registry.Register<AiSpawningDefGlobal>("AiSpawningDefGlobal");
  registry.Register<AISpawnGroup>("AISpawnGroup");
  registry.Register<AIPoolElem>("AIPoolElem");
  registry.Register<AiSpawningDefLevel>("AiSpawningDefLevel");
  // The base law precedes the three laws that name it as their Base in Reflect; a further law
  // would need its own line here.
  registry.Register<iAIBehaviour>("iAIBehaviour");
  registry.Register<AIBehaviourChase>("AIBehaviourChase");
  registry.Register<AIBehaviourFlee>("AIBehaviourFlee");
  registry.Register<AIBehaviourFleeAndChase>("AIBehaviourFleeAndChase");
  registry.Register<AI>("AI");
  registry.Register<AisController>("AisController");
  registry.Register<AiSpawnerController>("AiSpawnerController");
  registry.Register<ShotClimb>("ShotClimb");
}

}  // namespace sky
