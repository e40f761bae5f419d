/*
 * Carries a puff from contact to removal: OnTriggerEnter finds the player and calls Push, which
 * stores the velocity and enables the component so that Update runs.
 */
#include "world/cloud.h"

#include <algorithm>
#include <cmath>

#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "player/player.h"

namespace sky {

void Cloud::Push(const glm::vec3& dir) {
  started = true;
  SetEnabled(true);
  const float length = glm::length(dir);
  // Guards the division, as a zero vector would give NaN; (0, 0, 2) at speed 4 becomes (0, 0, 4).
  currentSpeed = length < 0.00001f ? glm::vec3(0) : initMoveSpeed * (dir / length);
}

void Cloud::OnTriggerEnter(Collider& other) {
  // Reached while switched off too: contacts go to every component of the object.
  Player* player = other.GetComponentInParent<Player>(true);
  if (!player) return;
  Push(transform().position() - player->transform().position());
}

void Cloud::Update() {
  const float dt = Time::deltaTime();
  Transform& t = transform();
  t.SetPosition(t.position() + currentSpeed * dt);
  // The x scale drives all three axes and stops at 0, so a puff of scale 2 at shrinkSpeed 1 lasts
  // about two seconds.
  const float s = std::max(t.localScale().x - shrinkSpeed * dt, 0.0f);
  t.SetLocalScale(glm::vec3(s));
  if (s <= 0) world().Destroy(&gameObject());
}

void Cloud::Reflect(TypeBuilder<Cloud>& t) {
  t.Field("shrinkSpeed", &Cloud::shrinkSpeed).Field("initMoveSpeed", &Cloud::initMoveSpeed);
  t.Field("deceleration", &Cloud::deceleration);
  t.Validate(+[](const Cloud& c, LoadContext& ctx) {
    if (!std::isfinite(c.shrinkSpeed) || !std::isfinite(c.initMoveSpeed)) ctx.Error("expected finite speeds");
  });
}

}  // namespace sky
