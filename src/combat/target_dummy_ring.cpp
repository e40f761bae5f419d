/*
 * Places `count` pooled targets on a level circle around a point, and bounds the authored count
 * and radius when they are validated.
 */
#include "combat/target_dummy_ring.h"

#include <cmath>

#include "combat/combat_checks.h"
#include "engine/math/mathf.h"
#include "toolkit/pools/pools_manager.h"

namespace sky {

int TargetDummyRing::Drop(const glm::vec3& center, Transform* parent) {
  const Damageable* prefab = dummyPrefab.get();
  if (!prefab || count <= 0) return 0;
  int made = 0;
  for (int i = 0; i < count; ++i) {
    // Angles run from +Z toward +X: with count 8 and radius 12, i = 0 lands at center + (0, 0, 12)
    // and i = 2 at center + (12, 0, 0).
    const float a = 2.0f * kPi * float(i) / float(count);
    const glm::vec3 at = center + radius * glm::vec3(std::sin(a), 0.0f, std::cos(a));
    Damageable* dummy = PoolsManager::InstantiatePrefab(prefab, parent, glm::vec3(0), glm::quat(1, 0, 0, 0), false);
    // A failed instance leaves a gap in the ring; the other targets keep their angles.
    if (!dummy) continue;
    dummy->transform().SetPosition(at);
    dummy->gameObject().SetActive(true);
    ++made;
  }
  return made;
}

void TargetDummyRing::Reflect(TypeBuilder<TargetDummyRing>& t) {
  t.Field("dummyPrefab", &TargetDummyRing::dummyPrefab).Field("count", &TargetDummyRing::count).Field("radius", &TargetDummyRing::radius);
  t.Validate(+[](const TargetDummyRing& r, LoadContext& ctx) {
    combat_checks::Count(ctx, "count", r.count, 0, 64);
    combat_checks::Range(ctx, "radius", r.radius, 0, 1000);
  });
}

}  // namespace sky
