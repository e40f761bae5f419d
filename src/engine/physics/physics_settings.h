#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Scene setting for the physics queries: whether each query first brings moved transforms into
// the physics (on) or sees the positions of the last fixed step (off, much cheaper when many
// queries run per frame). Applied when it wakes; the previous setting comes back when it goes.
class PhysicsSettings : public Component {
 public:
  bool autoSyncTransforms = true;

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<PhysicsSettings>& t) {
    t.Field("autoSyncTransforms", &PhysicsSettings::autoSyncTransforms);
  }

 private:
  bool previous_ = true;
};

}  // namespace sky
