#include "combat/damageable.h"

#include <algorithm>

#include "combat/combat_counters.h"
#include "combat/critical_handler.h"
#include "combat/find_in_parent.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"

namespace sky {

void Damageable::SetInitHp(int32_t hp) {
  initHp = hp;
  currentHp_ = hp;
  onChangeInitHp.Raise();
}

void Damageable::SetInitHp(int32_t hpMax, int32_t hp) {
  initHp = hpMax;
  currentHp_ = hp;
  onChangeInitHp.Raise();
}

Damageable::CritResult Damageable::ModifyDamagesWithCrit(const DamagerData& from, int32_t damages) {
  Transform* launcher = from.launcher.get();
  if (!launcher) {
    Log::Error("Damageable: a critical roll needs the damager's launcher");
    return {damages, false};
  }
  CriticalHandler* handler = FindInParent<CriticalHandler>(launcher->gameObject());
  if (!handler) return {damages, false};
  const DamageableCriticalData data = handler->GetCriticalData();
  if (Random::Value() > data.critChance) return {damages, false};
  return {static_cast<int32_t>(data.damageMult * static_cast<float>(damages)), true};
}

int32_t Damageable::TakeDamageWithCrit(int32_t damages, const DamagerData& from) {
  if (!from.launcher) {
    Log::Error("Damageable: a critical roll needs the damager's launcher");
    return 0;
  }
  const CritResult r = ModifyDamagesWithCrit(from, damages);
  return ApplyHit(r.damages, from, r.crit);
}

int32_t Damageable::TakeDamages(int32_t damages, const DamagerData& from, bool crit) {
  return ApplyHit(damages, from, crit);
}

int32_t Damageable::ApplyHit(int32_t damages, const DamagerData& from, bool crit) {
  if (currentHp_ < 1) return 0;
  if (from.team == team) return 0;
  const int32_t old = currentHp_;
  currentHp_ = std::max(old - damages, 0);
  const int32_t removed = old - currentHp_;
  CombatCounters::CountHit();
  onHit.Raise(DamageableHitData{from, damages, removed, crit});
  // A hit listener may have healed the victim back.
  if (currentHp_ < 1) RaiseDie(DamageableDieData{from});
  return removed;
}

int32_t Damageable::Heal(int32_t value) {
  const int32_t added = currentHp_ + value > initHp ? initHp - currentHp_ : value;
  currentHp_ += added;
  onHeal.Raise(DamageableHealData{value, added});
  return added;
}

void Damageable::Kill() {
  currentHp_ = 0;
  RaiseDie(DamageableDieData{});
}

void Damageable::Die(const DamagerData& killer) { RaiseDie(DamageableDieData{killer}); }

void Damageable::RaiseDie(const DamageableDieData& data) {
  CombatCounters::CountDeath(team);
  onDie.Raise(data);
}

}  // namespace sky
