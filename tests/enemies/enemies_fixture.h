#pragma once
#include <string>

#include "core/core_test_support.h"
#include "enemies/ai.h"
#include "enemies/ai_spawner_controller.h"
#include "enemies/ais_controller.h"
#include "toolkit/pools/pools_manager.h"

namespace sky::test {

// The core's run fixture with a pool service and enemies to fight: a pooled air unit
// ("templates/unit_plane", 100 hit points, 10 contact damage, 3 experience, a crash that falls
// to the ground), a ground unit ("templates/unit_tank", not pooled) and a boss
// ("templates/unit_boss"). The level's waves draw planes one at a time; the boss phase too.
class EnemiesFixture : public CoreFixture {
 protected:
  EnemiesFixture();

  // Warms up level 0 and starts the run.
  Player* Play();
  // A hit from the player's side that names its damager, as a shot's would.
  void Shoot(AI& ai, int damages);
  // A unit of `prefab` registered by the spawner `at` (world position).
  AI* Spawn(AI* prefab, const glm::vec3& at) { return spawner->SpawnAi(prefab, at); }
  int UsedCount(const AI* prefab);
  int FreeCount(const AI* prefab);

  PoolsManager* pools = nullptr;
  AI* plane = nullptr;
  AI* tank = nullptr;
  AI* boss = nullptr;
  AiSpawningDefLevel waves;
  AiSpawningDefLevel bossWaves;
  GameObject* shooter = nullptr;
};

}  // namespace sky::test
