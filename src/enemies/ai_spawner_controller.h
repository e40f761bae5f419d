#pragma once
#include <glm/vec3.hpp>

#include "core/core_behaviour.h"
#include "enemies/ai_spawning_def.h"
#include "engine/events/event.h"
#include "engine/math/seeded_random.h"
#include "engine/object/transform.h"
#include "engine/reflect/reflect.h"

namespace sky {

class AI;
class AisController;
class Player;

// Brings enemy groups in while the run is played: every spawn delay one group, drawn from the
// phase's weighted pool, placed ahead of the player in a cone and kept inside a box around it,
// sized and paced by the player's run level, until the population reaches the phase's cap. The
// level's end brings the boss; from then on groups follow the boss phase and appear at the boss.
class AiSpawnerController : public CoreBehaviour {
 public:
  // Authored.
  Ref<AisController> aisController;
  Ref<Transform> spawnCont;

  // Run-time.
  Ref<Player> player;
  Ref<AI> bossPrefab;
  const AiSpawningDefLevel* bossSpawningDef = nullptr;
  float managedTime = 0;  // game time since play (re)started
  float lastSpawn = -1;   // managedTime of the last group
  SeededRandom random{0};  // the group draws; seeded from the clock at creation

  Event<AI*> onSpawnAi;
  Event<AI*> onSpawnBoss;

  bool Started() const { return started_; }
  const AiSpawningDefLevel* CurrentSpawnDef() const { return currentSpawnDef_; }
  AI* Boss() const;

  void Setup(Player* p, const AI* boss, const AiSpawningDefLevel* spawningDefLevel,
             const AiSpawningDefLevel* bossPhaseDef);
  void Go();
  void Stop() { started_ = false; }

  float GetSpawnDelay() const;
  int GetMaxAis() const;
  int GetGroupSize(int baseSize) const;
  void SpawnAiGroup(const AI* prefab, int count);
  AI* SpawnAi(const AI* prefab, const glm::vec3& pos);
  glm::vec3 GetAiSpawnPos() const;
  glm::vec3 ClampOnSpawnRect(const glm::vec3& pos) const;
  // At most one boss per setup; the boss phase starts with it. Returns the new boss, or null
  // when one is out already (or there is no boss template).
  AI* SpawnBoss();

  void Awake() override;
  void Update() override;

  static void Reflect(TypeBuilder<AiSpawnerController>& t);

 private:
  int PlayerLevel() const;
  const AiSpawningDefGlobal* Global() const { return global_; }

  bool started_ = false;
  const AiSpawningDefLevel* currentSpawnDef_ = nullptr;
  Ref<AI> boss_;
  const AiSpawningDefGlobal* global_ = nullptr;
};

}  // namespace sky
