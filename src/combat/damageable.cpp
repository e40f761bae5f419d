/*
 * Changes hit points and raises the events that follow. Both damage entries end in ApplyHit, which
 * drops ignored hits, stores the new hit points, counts the hit, raises onHit and then, if the
 * victim is still below 1, the death. Kill and Die bypass that path and go straight to RaiseDie,
 * where deaths are counted. Hit points are stored before an event is raised, so its listeners read
 * the new value.
 */
#include "combat/damageable.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "combat/combat_counters.h"
#include "combat/critical_handler.h"
#include "combat/find_in_parent.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace sky {
namespace {

// Hit point sums are taken in 64 bits and brought back into the 32-bit range, so extreme
// damage or heal values saturate instead of wrapping around.
int32_t ToHp(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Multiplied damage, truncated toward zero, saturated at the 32-bit range.
int32_t MultipliedDamage(float mult, int32_t damages) {
  const float d = mult * static_cast<float>(damages);
  constexpr float kLimit = 2147483648.0f;  // 2^31, exact in a float
  // The largest int32 is 2^31 - 1, so a product of 2^31 or more must be caught here: casting it
  // would be undefined behaviour.
  if (d >= kLimit) return std::numeric_limits<int32_t>::max();
  if (d <= -kLimit) return std::numeric_limits<int32_t>::min();
  return d == d ? static_cast<int32_t>(d) : 0;  // NaN counts as no damage
}

}  // namespace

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
  // A draw equal to the chance still crits, so a chance of 1 accepts every draw up to 1.
  if (Random::Value() > data.critChance) return {damages, false};
  return {MultipliedDamage(data.damageMult, damages), true};
}

int32_t Damageable::TakeDamageWithCrit(int32_t damages, const DamagerData& from) {
  // Stops before the roll: ModifyDamagesWithCrit would hand the damage back unchanged and the hit
  // would still land.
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
  // With 10 hit points, 25 damage leaves 0 and removes 10; -5 damage leaves 15 and removes -5,
  // with no limit at initHp.
  currentHp_ = ToHp(std::max<int64_t>(int64_t{old} - damages, 0));
  const int32_t removed = ToHp(int64_t{old} - currentHp_);
  CombatCounters::CountHit();
  onHit.Raise(DamageableHitData{from, damages, removed, crit});
  // A hit listener may have healed the victim back.
  if (currentHp_ < 1) RaiseDie(DamageableDieData{from});
  return removed;
}

int32_t Damageable::Heal(int32_t value) {
  const int64_t old = currentHp_;
  // At 90 of 100, a heal of 25 is cut to 10. The sum is taken in 64 bits, so a huge heal cannot
  // wrap past the test.
  const int64_t wanted = old + value > initHp ? int64_t{initHp} - old : int64_t{value};
  currentHp_ = ToHp(old + wanted);
  const int32_t added = ToHp(currentHp_ - old);
  onHeal.Raise(DamageableHealData{value, added});
  return added;
}

void Damageable::Kill() {
  currentHp_ = 0;
  RaiseDie(DamageableDieData{});
}

void Damageable::RaiseMostDieListeners(World& world, size_t n) {
  if (n <= mostDieListeners) return;
  // Victims that wake later read this mark in Awake, so the world is searched only when a new high
  // is reached.
  mostDieListeners = n;
  for (Damageable* victim : world.FindObjectsOfType<Damageable>()) victim->onDie.Reserve(n);
}

void Damageable::Die(const DamagerData& killer) { RaiseDie(DamageableDieData{killer}); }

void Damageable::RaiseDie(const DamageableDieData& data) {
  // Counted before the event, because a listener may change the team or remove the object.
  CombatCounters::CountDeath(team);
  onDie.Raise(data);
}

}  // namespace sky
