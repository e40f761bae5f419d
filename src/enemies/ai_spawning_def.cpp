/*
 * Describes the spawn settings to the loader, giving the numeric fields their allowed ranges, and
 * adds the checks that a range on one field cannot express: two fields that must be in order, a
 * missing template, a pool that gives nothing. Problems are reported to the load context under the
 * name of the field concerned.
 */
#include "enemies/ai_spawning_def.h"

#include "enemies/ai.h"
#include "enemies/enemy_checks.h"

namespace sky {

using enemy_checks::FieldError;

void AiSpawningDefGlobal::Reflect(TypeBuilder<AiSpawningDefGlobal>& t) {
  t.Field("maxAis", &AiSpawningDefGlobal::maxAis, Range(0, 2000))
      .Field("spawnRectSize", &AiSpawningDefGlobal::spawnRectSize, Range(0, 10000))
      .Field("spawnDistMin", &AiSpawningDefGlobal::spawnDistMin, Range(0, 10000))
      .Field("spawnDistMax", &AiSpawningDefGlobal::spawnDistMax, Range(0, 10000))
      .Field("spawnAngleForwardMax", &AiSpawningDefGlobal::spawnAngleForwardMax, Range(0, 180))
      .Field("destroyDist", &AiSpawningDefGlobal::destroyDist, Range(0, 100000));
  t.Validate(+[](const AiSpawningDefGlobal& d, LoadContext& ctx) {
    // Equal distances pass and put spawns at one fixed distance, before the box clamp.
    if (d.spawnDistMin > d.spawnDistMax) FieldError(ctx, "spawnDistMax", "must not be below spawnDistMin");
  });
}

void AISpawnGroup::Reflect(TypeBuilder<AISpawnGroup>& t) {
  t.Field("prefab", &AISpawnGroup::prefab)
      .Field("groupSizeMin", &AISpawnGroup::groupSizeMin, Range(0, 100))
      .Field("groupSizeMax", &AISpawnGroup::groupSizeMax, Range(0, 100));
  t.Validate(+[](const AISpawnGroup& g, LoadContext& ctx) {
    // SpawnAi returns null without a template, so such a group would spend its delay and bring no
    // unit.
    if (!g.prefab) FieldError(ctx, "prefab", "a spawn group needs a unit template");
    if (g.groupSizeMin > g.groupSizeMax) FieldError(ctx, "groupSizeMax", "must not be below groupSizeMin");
  });
}

void AiSpawningDefLevel::Reflect(TypeBuilder<AiSpawningDefLevel>& t) {
  t.Field("aiPool", &AiSpawningDefLevel::aiPool)
      .Field("spawnDelay", &AiSpawningDefLevel::spawnDelay, Range(0, 3600))
      .Field("spawnDelayModPlayerLvl", &AiSpawningDefLevel::spawnDelayModPlayerLvl, Range(0, 100))
      .Field("maxAis", &AiSpawningDefLevel::maxAis, Range(0, 2000))
      .Field("maxAisModPlayerLvl", &AiSpawningDefLevel::maxAisModPlayerLvl, Range(0, 100))
      .Field("groupSizeRatioPlayerLevel", &AiSpawningDefLevel::groupSizeRatioPlayerLevel, Range(0, 100));
  t.Validate(+[](const AiSpawningDefLevel& d, LoadContext& ctx) {
    // A phase without escorts says so with maxAis 0; a pool that can never give a group is a slip.
    if (d.aiPool.empty()) FieldError(ctx, "aiPool", "the spawn pool needs at least one group");
    // In play such a pool would go unnoticed: Update would draw in vain every frame and no group
    // would appear.
    CheckPoolCanDraw(d.aiPool, "aiPool", ctx);
  });
}

}  // namespace sky
