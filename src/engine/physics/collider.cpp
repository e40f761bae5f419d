#include "engine/physics/collider.h"

#include "engine/object/game_object.h"
#include "engine/physics/physics_world.h"

namespace sky {

void Collider::Awake() { PhysicsWorld::For(world()).Add(*this); }

void Collider::OnEnable() {
  if (physics_) physics_->SetLive(*this, true);
}

void Collider::OnDisable() {
  if (physics_) physics_->SetLive(*this, false);
}

void Collider::OnDestroy() {
  if (physics_) physics_->Remove(*this);
}

}  // namespace sky
