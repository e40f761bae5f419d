#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"
#include "toolkit/random/random_pool_element.h"

namespace sky {

class AI;

// Where and how far enemies may be spawned and kept, whatever the level (in the game definition).
struct AiSpawningDefGlobal {
  int maxAis = 100;                     // hard cap on live units
  glm::vec3 spawnRectSize{60, 20, 60};  // full size of the box around the player spawns are kept in
  float spawnDistMin = 25;
  float spawnDistMax = 35;
  float spawnAngleForwardMax = 45;  // degrees either side of the player's heading
  float destroyDist = 80;           // units farther than this from the player are removed

  static void Reflect(TypeBuilder<AiSpawningDefGlobal>& t);
};

// One kind of spawn group: a unit template and the range of its drawn size.
struct AISpawnGroup {
  Ref<AI> prefab;
  int groupSizeMin = 1;
  int groupSizeMax = 1;

  static void Reflect(TypeBuilder<AISpawnGroup>& t);
};

struct AIPoolElem : RandomPoolElement<AISpawnGroup> {
  static void Reflect(TypeBuilder<AIPoolElem>& t) { t.template Base<RandomPoolElement<AISpawnGroup>>(); }
};

// The waves of one phase of a level (normal play, or once the boss is out). Delay, cap and group
// sizes scale with the player's run level L: delay x spawnDelayModPlayerLvl^L, cap x
// maxAisModPlayerLvl^L, sizes x groupSizeRatioPlayerLevel^L.
struct AiSpawningDefLevel {
  std::vector<AIPoolElem> aiPool;
  float spawnDelay = 3;  // seconds between groups
  float spawnDelayModPlayerLvl = 1;
  int maxAis = 20;
  float maxAisModPlayerLvl = 1;
  float groupSizeRatioPlayerLevel = 1;

  static void Reflect(TypeBuilder<AiSpawningDefLevel>& t);
};

}  // namespace sky
