/*
 * Runs the spawn clock: Update adds up game time and, once the delay has passed, draws a group
 * whose units go one by one through SpawnAi, which takes them from the pool, registers them and
 * starts them. Setup must come first, since it hands over the player, the boss template and both
 * phase definitions; Go then starts the clock. Delay, population cap and group size are read from
 * the one current phase definition, so SpawnBoss changes them together by swapping that pointer.
 */
#include "enemies/ai_spawner_controller.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "combat/damage_rounding.h"
#include "enemies/ai.h"
#include "enemies/ais_controller.h"
#include "engine/math/quaternion_math.h"
#include "engine/math/vector_math.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "player/player.h"
#include "toolkit/pools/pooled_object.h"
#include "toolkit/pools/pools_manager.h"
#include "toolkit/random/random_pool_utils.h"
#include "toolkit/random/velmora_random.h"

namespace sky {

void AiSpawnerController::Awake() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  random = SeededRandom(static_cast<int>(static_cast<uint32_t>(ticks ^ (ticks >> 32))));
  // Without a core definition global_ stays null: the hard cap is then skipped and GetAiSpawnPos
  // returns the world origin.
  if (const CoreDef* def = GetCoreDef()) global_ = &def->aiSpawnDef;
}

void AiSpawnerController::Setup(Player* p, const AI* boss, const AiSpawningDefLevel* spawningDefLevel,
                                const AiSpawningDefLevel* bossPhaseDef) {
  player = Ref<Player>(p);
  bossPrefab = Ref<AI>(const_cast<AI*>(boss));
  // Both definitions are kept as plain pointers, so their owner must keep them alive for as long
  // as this controller uses them.
  currentSpawnDef_ = spawningDefLevel;
  bossSpawningDef = bossPhaseDef;
  boss_ = nullptr;
  started_ = false;
}

void AiSpawnerController::Go() {
  started_ = true;
  managedTime = 0;
  // With both times at zero, the first group comes only after a full delay.
  lastSpawn = 0;
}

AI* AiSpawnerController::Boss() const { return boss_.get(); }

int AiSpawnerController::PlayerLevel() const {
  const Player* p = player.get();
  const PlayerLevelHandler* levels = p ? p->levelHandler.get() : nullptr;
  // Level 0 makes each power below equal 1, so without a player or level handler the authored
  // values apply unscaled.
  return levels ? levels->CurrentLevelIdx() : 0;
}

float AiSpawnerController::GetSpawnDelay() const {
  const AiSpawningDefLevel* def = currentSpawnDef_;
  // An infinite delay never passes the test in Update, so without a phase nothing is drawn.
  if (!def) return INFINITY;
  return def->spawnDelay * std::pow(def->spawnDelayModPlayerLvl, float(PlayerLevel()));
}

int AiSpawnerController::GetMaxAis() const {
  const AiSpawningDefLevel* def = currentSpawnDef_;
  if (!def) return 0;
  // For example, maxAis 20 with a factor of 1.5 at run level 2 gives 20 x 2.25 = 45; a global cap
  // of 40 then brings it down to 40.
  const int levelCap = TruncateDamage(float(def->maxAis) * std::pow(def->maxAisModPlayerLvl, float(PlayerLevel())));
  const AiSpawningDefGlobal* global = Global();
  return global ? std::min(levelCap, global->maxAis) : levelCap;
}

int AiSpawnerController::GetGroupSize(int baseSize) const {
  const AiSpawningDefLevel* def = currentSpawnDef_;
  const float ratio = def ? def->groupSizeRatioPlayerLevel : 1.0f;
  return TruncateDamage(std::pow(ratio, float(PlayerLevel())) * float(baseSize));
}

void AiSpawnerController::Update() {
  if (!started_) return;
  managedTime += Time::deltaTime();
  // lastSpawn moves only when SpawnAiGroup gets past its cap check. At the cap a due group
  // therefore stays due, and a fresh one is drawn every frame until there is room.
  if (!(managedTime - lastSpawn > GetSpawnDelay())) return;
  const AiSpawningDefLevel* def = currentSpawnDef_;
  // An empty pool, or one without a positive weight, gives no group: the draw is made again
  // next frame.
  const AIPoolElem* drawn = def ? RandomPoolUtils::DrawRawElementFromPool(random, def->aiPool) : nullptr;
  if (!drawn) return;
  const AISpawnGroup& group = drawn->element;
  const int n = VelmoraRandom::MinMax(group.groupSizeMin, group.groupSizeMax);
  SpawnAiGroup(group.prefab.get(), n);
}

void AiSpawnerController::SpawnAiGroup(const AI* prefab, int count) {
  AisController* registry = aisController.get();
  // The cap gates whole groups: it is checked once, before the first unit. Count drops units that
  // are gone or inactive before counting, so they take up no room.
  if (registry && registry->Count() >= GetMaxAis()) return;
  const AI* boss = Boss();
  const glm::vec3 base = boss ? boss->transform().position() : GetAiSpawnPos();
  int units = GetGroupSize(count);
  // However far the run level takes the ratio, one group never outnumbers the hard cap.
  if (const AiSpawningDefGlobal* global = Global()) units = std::min(units, global->maxAis);
  for (int i = 0; i < units; ++i) {
    glm::vec3 pos = base;
    // The first unit stands exactly on the base point; the others are scattered around it on x and
    // z at the same height.
    if (i > 0) {
      const float u = VelmoraRandom::MinMax(-1.0f, 1.0f);
      const float v = VelmoraRandom::MinMax(-1.0f, 1.0f);
      pos += glm::vec3(u, 0, v);
    }
    SpawnAi(prefab, pos);
  }
  // Also reached when the group size came out as 0, so an empty group still uses up its delay.
  lastSpawn = managedTime;
}

glm::vec3 AiSpawnerController::GetAiSpawnPos() const {
  const Player* p = player.get();
  const AiSpawningDefGlobal* global = Global();
  if (!p || !global) return glm::vec3(0);
  const Transform& t = p->transform();
  const float a = VelmoraRandom::MinMax(-global->spawnAngleForwardMax, global->spawnAngleForwardMax);
  const float d = VelmoraRandom::MinMax(global->spawnDistMin, global->spawnDistMax);
  return ClampOnSpawnRect(t.position() + AngleAxis(a, kVecUp) * (t.forward() * d));
}

glm::vec3 AiSpawnerController::ClampOnSpawnRect(const glm::vec3& pos) const {
  const Player* p = player.get();
  const AiSpawningDefGlobal* global = Global();
  if (!p || !global) return pos;
  const glm::vec3 center = p->transform().position();
  const glm::vec3 half = global->spawnRectSize * 0.5f;
  const glm::vec3 lo = center - half, hi = center + half;
  const bool inside = pos.x >= lo.x && pos.x <= hi.x && pos.y >= lo.y && pos.y <= hi.y && pos.z >= lo.z && pos.z <= hi.z;
  if (inside) return pos;
  // Only x and z are pulled in; the height is kept even when it is what lies outside the box. With
  // a 60 wide box, an offset of (34, 0, 5) from the player becomes (30, 0, 5).
  return glm::vec3(std::clamp(pos.x, lo.x, hi.x), pos.y, std::clamp(pos.z, lo.z, hi.z));
}

AI* AiSpawnerController::SpawnAi(const AI* prefab, const glm::vec3& pos) {
  if (!prefab) return nullptr;
  // The unit comes out switched off, so its position and heading are set before it becomes active.
  AI* ai = PoolsManager::InstantiatePrefab(prefab, spawnCont.get(), glm::vec3(0), Identity(), false);
  if (!ai) return nullptr;
  Transform& t = ai->transform();
  t.SetPosition(pos);
  t.SetRotation(AngleAxis(float(VelmoraRandom::MinMax(0, 360)), kVecUp));
  ai->gameObject().SetActive(true);
  // The pool told the unit's listeners it was handed out while they were still switched off,
  // which reaches none of them: told again now, a reused unit really starts a new life.
  if (PooledObject* pooled = ai->GetComponent<PooledObject>(); pooled && pooled->PoolId() != -1) pooled->Use();
  // The order matters: the unit must be active, or the registry would prune it at the next count,
  // and its new life must have begun, as that drops earlier life listeners and would take the
  // registry's with them. Registering also runs the unit's Setup, which has to precede Go.
  if (AisController* registry = aisController.get()) registry->RegisterAi(ai);
  ai->Go();
  onSpawnAi.Raise(ai);
  return ai;
}

AI* AiSpawnerController::SpawnBoss() {
  if (Boss()) return nullptr;
  const glm::vec3 pos = GetAiSpawnPos();
  AI* boss = SpawnAi(bossPrefab.get(), pos);
  // On failure nothing has changed yet: the normal phase goes on and the call can be repeated.
  if (!boss) return nullptr;
  // Set only after SpawnAi, so onSpawnAi listeners hear of the boss while Boss() still returns
  // null.
  boss_ = Ref<AI>(boss);
  // Keeps the boss in play however far the player flies. It has to follow SpawnAi, because a new
  // life starts from the authored value.
  boss->destroyIfTooFar = false;
  onSpawnBoss.Raise(boss);
  // Swapped after the event, so onSpawnBoss listeners still see the previous phase in
  // CurrentSpawnDef.
  currentSpawnDef_ = bossSpawningDef;
  return boss;
}

void AiSpawnerController::Reflect(TypeBuilder<AiSpawnerController>& t) {
  t.template Base<CoreBehaviour>();
  t.Field("aisController", &AiSpawnerController::aisController).Field("spawnCont", &AiSpawnerController::spawnCont);
}

}  // namespace sky
