/*
 * Lays, ages and drops the points of a trail. LateUpdate first drops expired points from the front
 * of points_, then lays one at the object's position; AddPosition appends one wherever the caller
 * asks. Both stamp the game time, which is what keeps the ring oldest first. Awake has to run
 * before LateUpdate, which reads self_.
 */
#include "engine/render/trail_renderer.h"

#include <glm/geometric.hpp>

#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"

namespace sky {

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
  t.template Base<RenderComponent>();
  t.Field("time", &TrailRenderer::time, Range(0, 60))
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("widthCurve", &TrailRenderer::widthCurve)
      .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
      .Field("colorGradient", &TrailRenderer::colorGradient)
      .Field("emitting", &TrailRenderer::emitting);
}

void TrailRenderer::Awake() { self_ = &transform(); }

void TrailRenderer::OnEnable() {
  LiveList<TrailRenderer>::Get().Add(this, liveSlot_);
}

void TrailRenderer::AddPosition(const glm::vec3& position) { points_.push_back({position, Time::time()}); }

float TrailRenderer::AgeFraction(int i) const {
  if (i < 0 || i >= int(points_.size())) return 1.0f;
  if (time <= 0) return 1.0f;
  // With `time` 0.5, a point born at 2.0 has the fraction 0.4 at 2.2.
  return Clamp01((Time::time() - points_[size_t(i)].birth) / time);
}

float TrailRenderer::WidthAt(int i) const {
  float w = widthCurve.keys.empty() ? 1.0f : widthCurve.Evaluate(AgeFraction(i));
  return w * widthMultiplier;
}

void TrailRenderer::LateUpdate() {
  // Expiry comes before the `emitting` check, so a trail that stops emitting still runs out.
  const float now = Time::time();
  while (!points_.empty() && now - points_.front().birth > time) points_.pop_front();
  if (!emitting) return;
  const glm::vec3 here = self_->position();
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

}  // namespace sky
