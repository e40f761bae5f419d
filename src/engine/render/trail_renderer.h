#pragma once
#include <glm/vec3.hpp>

#include "engine/math/animation_curve.h"
#include "engine/render/gradient.h"
#include "engine/render/live_list.h"
#include "engine/render/render_component.h"
#include "engine/render/trail_points.h"

namespace sky {

// A ribbon behind a moving object: a point is laid whenever the object has moved
// `minVertexDistance` from the last point (and by AddPosition); each point lives `time`
// seconds of game time. Width and colour follow the point's age over `time`: 0 at the head,
// 1 when it expires. Shortening `time` fades the ribbon out over the new time.
class TrailRenderer final : public RenderComponent {
 public:
  struct Point {
    glm::vec3 position{0};
    float birth = 0;  // game time
  };

  // What every frame reads (the ring of points included) comes first, next to each other.
  float time = 0.5f;
  float minVertexDistance = 0.1f;
  bool emitting = true;

 private:
  TrailPoints<Point> points_;
  Transform* self_ = nullptr;  // this object's transform, kept so a frame need not go through the object

 public:
  AnimationCurve widthCurve;  // over age 0..1; empty: 1
  float widthMultiplier = 1.0f;
  Gradient colorGradient;     // over age 0..1; empty: white

  void AddPosition(const glm::vec3& position);
  void Clear() { points_.clear(); }
  int positionCount() const { return int(points_.size()); }
  const TrailPoints<Point>& points() const { return points_; }  // oldest first

  // Age of point i over `time`, 0 (new) to 1 (expiring).
  float AgeFraction(int i) const;
  Color ColorAt(int i) const { return colorGradient.Evaluate(AgeFraction(i)); }
  float WidthAt(int i) const;

  static void Reflect(TypeBuilder<TrailRenderer>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { LiveList<TrailRenderer>::Get().Remove(liveSlot_); }
  void LateUpdate() override;

 private:
  int liveSlot_ = -1;
};

}  // namespace sky
