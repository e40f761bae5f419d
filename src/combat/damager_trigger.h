#pragma once
#include <cstdint>

#include "combat/damageable.h"
#include "engine/events/event.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Fixed contact damage, dealt once per contact start without critical hits (enemy units that
// touch the plane). Contacts reach switched-off components too; a switched-off one deals nothing.
class DamagerTrigger : public Component {
 public:
  int32_t enterDamages = 0;  // scaled by enemy setup
  int32_t team = 0;

  Event<> onDoDamages;  // after a contact that removed hit points

  void DoDamages(Damageable& victim);

  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

  static void Reflect(TypeBuilder<DamagerTrigger>& t) {
    t.Field("enterDamages", &DamagerTrigger::enterDamages).Field("team", &DamagerTrigger::team);
  }

 private:
  void Touch(Collider& other);
};

}  // namespace sky
