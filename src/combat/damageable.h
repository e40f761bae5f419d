#pragma once
#include <cstdint>

#include "combat/damage_records.h"
#include "engine/events/event.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "toolkit/pools/pooled_object_listener.h"

namespace sky {

// The hit points, team and hit/heal/death events of anything that can be hurt. All damage
// enters through TakeDamageWithCrit or TakeDamages; hits from the victim's own team and hits
// on a victim already at 0 are ignored silently (they return 0). Every accepted hit counts:
// pacing repeated hits is the damagers' business. The component never removes its object.
class Damageable final : public Component, public PooledObjectListener {
 public:
  struct CritResult {
    int32_t damages = 0;
    bool crit = false;
  };

  int32_t team = 0;     // authored
  int32_t initHp = 100;  // authored; replaced by SetInitHp

  int32_t CurrentHp() const { return currentHp_; }
  void SetCurrentHp(int32_t hp) { currentHp_ = hp; }
  int32_t InitHp() const { return initHp; }
  float HpRatio() const { return static_cast<float>(currentHp_) / static_cast<float>(initHp); }
  bool Alive() const { return currentHp_ > 0; }
  bool AtMax() const { return currentHp_ >= initHp; }

  // Maximum and current hit points to `hp`.
  void SetInitHp(int32_t hp);
  // Maximum `hpMax`, current `hp` (not limited to the maximum).
  void SetInitHp(int32_t hpMax, int32_t hp);
  void Respawn() { currentHp_ = initHp; }

  // The critical roll on behalf of the shooter, through the CriticalHandler on `from.launcher`
  // or its nearest ancestor; without one, no crit and no random draw. A record without a
  // launcher is a caller error: logged, and the damage comes back unchanged without a roll.
  static CritResult ModifyDamagesWithCrit(const DamagerData& from, int32_t damages);
  // Critical roll (drawn even when the hit is then ignored), then the hit. Returns the hit
  // points removed; without a launcher in `from`, logs and changes nothing.
  int32_t TakeDamageWithCrit(int32_t damages, const DamagerData& from);
  // The hit with a critical flag decided by the caller. Negative damage raises the hit points.
  int32_t TakeDamages(int32_t damages, const DamagerData& from, bool crit);
  // Adds up to the maximum, alive or not; returns what was added.
  int32_t Heal(int32_t value);
  // To 0 hit points, then onDie with an empty killer (such deaths pay nothing).
  void Kill();
  // onDie with `killer`; the hit points stay as they are.
  void Die(const DamagerData& killer);

  // Debug panel hooks.
  void DebugDamages(int damages) { TakeDamages(damages, DamagerData{}, false); }
  void DebugHeal(int hp) { Heal(hp); }

  Event<> onChangeInitHp;
  Event<const DamageableHitData&> onHit;
  Event<const DamageableHealData&> onHeal;
  Event<const DamageableDieData&> onDie;

  // Woken or taken from its pool: room for as many death listeners as any victim has needed
  // (the zones it will stand in join it mid-fight).
  void Awake() override {
    currentHp_ = initHp;
    onDie.Reserve(mostDieListeners);
  }
  // Taken from its pool: back to the maximum of its last life.
  void OnReset() override {
    currentHp_ = initHp;
    onDie.Reserve(mostDieListeners);
  }

  // The largest death-listener capacity a victim has needed so far (raised by the zones).
  inline static size_t mostDieListeners = 0;
  // Raises mostDieListeners to `n`: the active victims of `world` make that room at once (a
  // turret or a boss may stay for the whole fight), the others when they wake or come back.
  static void RaiseMostDieListeners(World& world, size_t n);
  void OnRelease() override {}

  static void Reflect(TypeBuilder<Damageable>& t) {
    t.Field("team", &Damageable::team).Field("initHp", &Damageable::initHp);
    t.Method("Kill", &Damageable::Kill).Method("Respawn", &Damageable::Respawn);
    t.Method("DebugDamages", &Damageable::DebugDamages).Method("DebugHeal", &Damageable::DebugHeal);
  }

 private:
  int32_t ApplyHit(int32_t damages, const DamagerData& from, bool crit);
  void RaiseDie(const DamageableDieData& data);

  int32_t currentHp_ = 0;  // run-time
};

}  // namespace sky
