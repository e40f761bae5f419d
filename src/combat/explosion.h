#pragma once
#include <array>

#include "combat/damage_records.h"
#include "engine/object/component.h"
#include "engine/physics/collider.h"
#include "engine/reflect/reflect.h"
#include "progression/float_value.h"
#include "toolkit/fx/fx.h"

namespace sky {

// A blast: one critical roll for the whole of it, then every collider of any layer within the
// radius hurts the Damageable it belongs to, less and less toward the edge (measured to the
// collider object's origin) unless the falloff is off. A victim with several colliders inside
// is hit once per collider.
class Explosion : public Component {
 public:
  static constexpr int kResultsSize = 512;

  float explosionRadius = 1;
  FloatValue damagesUp;  // at the centre, rounded up
  bool reduceDamagesWithDist = true;
  Ref<FX> explosionFx;

  void Explode(const DamagerData& from);
  void HitCollider(Collider& collider, const glm::vec3& center, const DamagerData& from, int32_t damages, bool crit);

  static void Reflect(TypeBuilder<Explosion>& t);

 private:
  std::array<Collider*, kResultsSize> results_{};
};

}  // namespace sky
