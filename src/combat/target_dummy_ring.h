#pragma once
#include <glm/vec3.hpp>

#include "combat/damageable.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Drops a ring of practice targets (a developer aid): `count` of them evenly around a point,
// `radius` away, at its height.
class TargetDummyRing : public Component {
 public:
  Ref<Damageable> dummyPrefab;
  int count = 8;
  float radius = 12;

  // The dummies made, under `parent`; none without a template.
  int Drop(const glm::vec3& center, Transform* parent);

  static void Reflect(TypeBuilder<TargetDummyRing>& t);
};

}  // namespace sky
