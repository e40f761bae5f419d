#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "combat/aim_auto.h"
#include "combat/aim_def.h"
#include "combat/aim_target.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"

namespace sky {

// The aim of one mounted weapon, on its handler's object: once per frame, before the weapon's
// firing decision, it works out the wanted heading of its mode, turns the object toward it at
// a limited speed, optionally wobbles it, and records the frame's target point and object.
// Turning the handler turns the weapon under it and its launch point.
class WeaponAim : public Component {
 public:
  Ref<AimAuto> autoAim;
  AimDef aimDef;
  Ref<AimTarget> customTarget;  // AIM_CUSTOM_TARGET aims here

  // Run-time.
  glm::quat lastRotation{1, 0, 0, 0};  // reached last frame, before the wobble
  glm::vec3 moveDir{0};
  glm::vec3 lastValidAimDir{0, 0, 1};
  glm::vec3 targetPos{0};
  Ref<AimTarget> targetObj;

  // The weapon may fire this frame.
  bool HasTarget() const { return hasTarget_; }

  void SetAimDef(const AimDef& def);
  void SetMoveDir(const glm::vec3& dir);
  void SetCustomTarget(AimTarget* target) { customTarget = Ref<AimTarget>(target); }
  void UpdateAim();
  const glm::vec3& GetTargetPos() const { return targetPos; }
  AimTarget* GetTargetObj() const { return targetObj.get(); }
  static glm::vec3 RotToDir(const glm::quat& rotation);
  static glm::quat Rotate(const glm::quat& rotation, float angle);

  void Awake() override;

  static void Reflect(TypeBuilder<WeaponAim>& t);

 private:
  struct ModeResult {
    glm::quat want;
    bool found = false;
    glm::vec3 point{0};
  };
  ModeResult WantedRotation(const glm::quat& previous);
  glm::quat Offset(const glm::quat& r) const;
  glm::vec3 RandomPoint(const glm::quat& want) const;
  ModeResult RandomHeading();

  bool hasTarget_ = false;
};

}  // namespace sky
