#pragma once
#include "combat/damageable.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Base of the components that answer a Damageable's hits, deaths and heals (animations,
// effects, removal). Listens from creation to destruction, so on a pooled object it keeps
// listening across reuses.
class DamageableListener : public Component {
 public:
  Ref<Damageable> damageable;  // authored; the Damageable of this object when left empty

  void Awake() override;
  void OnDestroy() override;

  virtual void OnHit(const DamageableHitData&) {}
  virtual void OnDie(const DamageableDieData&) {}
  virtual void OnHeal(const DamageableHealData&) {}

  static void Reflect(TypeBuilder<DamageableListener>& t) { t.Field("damageable", &DamageableListener::damageable); }

 private:
  EventToken hitToken_ = 0;
  EventToken dieToken_ = 0;
  EventToken healToken_ = 0;
};

}  // namespace sky
