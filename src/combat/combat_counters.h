#pragma once
#include <cstdint>

#include "engine/reflect/reflect.h"
#include "toolkit/unique_instance.h"

namespace sky {

// Running totals of the combat for diagnostics (the developer run's state line): projectiles
// launched, hits accepted and deaths of Damageables outside `friendlyTeam`. Counting happens
// only while one is in the scene.
class CombatCounters : public UniqueInstance<CombatCounters> {
 public:
  int32_t friendlyTeam = 0;  // authored: the player's team

  int64_t shots = 0;
  int64_t hits = 0;
  int64_t kills = 0;

  static void CountShot() {
    if (CombatCounters* c = Instance()) ++c->shots;
  }
  static void CountHit() {
    if (CombatCounters* c = Instance()) ++c->hits;
  }
  static void CountDeath(int32_t victimTeam) {
    if (CombatCounters* c = Instance(); c && victimTeam != c->friendlyTeam) ++c->kills;
  }

  static void Reflect(TypeBuilder<CombatCounters>& t) { t.Field("friendlyTeam", &CombatCounters::friendlyTeam); }
};

}  // namespace sky
