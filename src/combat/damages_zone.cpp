#include "combat/damages_zone.h"

#include <algorithm>

#include "combat/combat_checks.h"
#include "combat/damage_rounding.h"
#include "combat/deal_damage.h"
#include "combat/find_in_parent.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/time/time.h"

namespace sky {

void DamagesZone::Awake() {
  if (!projectile) projectile = Ref<ProjectileBase>(GetComponent<ProjectileBase>());
}

DamagesZone::TouchingData& DamagesZone::GetTouchingData(Damageable& victim) {
  for (TouchingData& record : touchingCache)
    if (record.damageable.get() == &victim) return record;
  TouchingData record;
  record.damageable = Ref<Damageable>(&victim);
  Damageable* key = &victim;
  // Pooled zones meet crowds in turn, and a victim is joined by every zone it stands in: a list
  // that must grow goes straight to the most any has needed, so the lists settle after a few
  // growths instead of one per zone, victim and crowd.
  if (victim.onDie.Count() >= victim.onDie.Capacity()) {
    Damageable::RaiseMostDieListeners(world(), victim.onDie.Capacity() * 2);
    victim.onDie.Reserve(Damageable::mostDieListeners);
  }
  record.dieToken = victim.onDie.Add(this, [this, key](const DamageableDieData&) { OnDamageableDestroyed(key); });
  if (touchingCache.size() == touchingCache.capacity()) {
    mostTouching_ = std::max(mostTouching_, touchingCache.capacity() * 2);
    touchingCache.reserve(mostTouching_);
  }
  touchingCache.push_back(record);
  return touchingCache.back();
}

void DamagesZone::OnDamageableDestroyed(Damageable* victim) {
  std::erase_if(touchingCache, [&](TouchingData& record) {
    if (record.damageable.get() != victim) return false;
    // This record's own listener goes with it (an event tolerates removal while it raises).
    victim->onDie.Remove(record.dieToken);
    return true;
  });
}

void DamagesZone::Enter(Collider& other) {
  Damageable* victim = FindDamageable(other.gameObject());
  if (!victim) return;
  TouchingData& record = GetTouchingData(*victim);
  record.isTouching = true;
  CheckDamages(record);
}

void DamagesZone::Leave(Collider& other) {
  Damageable* victim = FindDamageable(other.gameObject());
  if (!victim) return;
  for (TouchingData& record : touchingCache)
    if (record.damageable.get() == victim) record.isTouching = false;
}

void DamagesZone::OnCollisionEnter(const Collision& collision) {
  if (collision.collider) Enter(*collision.collider);
}

void DamagesZone::OnCollisionExit(const Collision& collision) {
  if (collision.collider) Leave(*collision.collider);
}

void DamagesZone::CheckDamages(TouchingData& record) {
  Damageable* victim = record.damageable.get();
  if (!record.isTouching || !victim) return;
  const float now = Time::time();
  if (now - record.lastDamageTime < repeatDamagesDelayUp.Value()) return;
  Tick(record, *victim, now);
}

void DamagesZone::Tick(TouchingData& record, Damageable& victim, float now) {
  const ProjectileBase* p = projectile.get();
  const DamagerData from{Ref<Transform>(&transform()), p ? p->LaunchData().launcher : Ref<Transform>(),
                         p ? p->team : 0};
  // Stamped first: a tick that kills drops the record.
  record.lastDamageTime = now;
  DealDamageWithCrit(victim, RoundUpDamage(damagesUp.Value()), from);
}

void DamagesZone::Update() {
  const float now = Time::time();
  const float delay = repeatDamagesDelayUp.Value();
  // What CheckDamages would read for the pacing: only a tick runs other code (its hit and death
  // listeners may change the stat), so it is read again after each tick rather than per record.
  float pacing = delay;
  // By index: a tick that kills drops that victim's record while the walk goes on.
  for (size_t i = 0; i < touchingCache.size();) {
    TouchingData& record = touchingCache[i];
    Damageable* victim = record.damageable.get();
    // A victim destroyed without dying, or one that left long enough ago that a record made
    // afresh at its next contact (last tick at -1) would behave the same: forgotten, so that a
    // zone meeting many victims over its pooled life does not check them all every frame.
    const bool stale = !record.isTouching && now - record.lastDamageTime >= delay && now + 1 >= delay;
    if (!victim || stale) {
      if (victim) victim->onDie.Remove(record.dieToken);
      touchingCache.erase(touchingCache.begin() + std::ptrdiff_t(i));
      continue;
    }
    // Most records are of victims outside or ticked too lately: nothing runs, the list stays.
    if (!record.isTouching || now - record.lastDamageTime < pacing) {
      ++i;
      continue;
    }
    Tick(record, *victim, now);
    pacing = repeatDamagesDelayUp.Value();
    if (i < touchingCache.size() && touchingCache[i].damageable.get() == victim) ++i;
  }
}

void DamagesZone::Reflect(TypeBuilder<DamagesZone>& t) {
  t.Field("projectile", &DamagesZone::projectile)
      .Field("damagesUp", &DamagesZone::damagesUp)
      .Field("repeatDamagesDelayUp", &DamagesZone::repeatDamagesDelayUp);
  t.Validate(+[](const DamagesZone& z, LoadContext& ctx) {
    combat_checks::DefaultRange(ctx, "damagesUp", z.damagesUp, 0, 1e6f);
    combat_checks::DefaultRange(ctx, "repeatDamagesDelayUp", z.repeatDamagesDelayUp, 0, 1e4f);
  });
}

}  // namespace sky
