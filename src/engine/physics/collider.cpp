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

void Collider::SetShapeFields(const void* begin, const void* end) {
  const auto* self = reinterpret_cast<const char*>(this);
  const auto* from = static_cast<const char*>(begin);
  const std::ptrdiff_t at = from - self, bytes = static_cast<const char*>(end) - from;
  const bool fits = at >= 0 && at <= 0xffff && bytes > 0 && bytes % 4 == 0 && bytes <= 4 * kShapeWords;
  // A run that does not fit is simply not named: the shape is then made every step.
  shapeFieldsAt_ = fits ? uint16_t(at) : 0;
  shapeFieldWords_ = fits ? uint8_t(bytes / 4) : 0;
}

}  // namespace sky
