#pragma once
#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>

#include "combat/aim_helper.h"
#include "combat/aim_target.h"
#include "core/core_behaviour.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/reflect/reflect.h"

namespace sky {

class Collider;

// Turns a chosen target into a heading for a weapon's aim, in the horizontal plane, with an
// optional lead against moving planes. Sits on the aim's object and searches the plane's list.
class AimAuto : public CoreBehaviour {
 public:
  struct AimResult {
    glm::quat rotation{1, 0, 0, 0};
    bool found = false;
    AimTarget* target = nullptr;
  };

  Ref<Transform> aimCenter;   // the search centre: the aim's own transform
  Ref<AimHelper> aimHelper;   // the plane's target list
  Ref<Transform> aimForward;  // whose forward axis is the view cone's axis (the aim's parent)
  bool extrapolate = false;
  float ownBulletSpeed = 0;

  // Set up but read by no operation.
  std::array<Collider*, AimHelper::kResultsSize> colliderBuffer{};
  uint32_t enemyLayer = 0;

  AimResult ApplyAimNearest(const glm::quat& current, float maxDist, float maxAngle) const;
  AimResult ApplyAimRandom(const glm::quat& current, float maxDist) const;
  // Heading toward `target` from this object, height ignored; `current` when there is none.
  AimResult ApplyAim(const glm::quat& current, AimTarget* target) const;
  // Where a plane target will be when a shot fired now reaches it; other targets stay put.
  glm::vec3 ExtrapolatePosition(const AimTarget& target) const;

  void Awake() override;

  static void Reflect(TypeBuilder<AimAuto>& t) { t.template Base<CoreBehaviour>(); }
};

}  // namespace sky
