/*
 * Copies a stat's value into a transform's scale, once at start and again at each change the stat
 * announces.
 */
#include "progression/stats_scale.h"

#include "engine/object/transform.h"

namespace sky {

void StatsScale::Start() {
  if (UpgradableStat* stat = scaleValue.statOverride.get()) {
    // Remembered separately so that OnDestroy unsubscribes from this very stat, even if
    // statOverride has changed since.
    listened_ = Ref<UpgradableStat>(stat);
    token_ = stat->onValueUpdated.Add(this, [this] { OnUpdated(); });
  }
  OnUpdated();
}

void StatsScale::OnDestroy() {
  if (UpgradableStat* stat = listened_.get()) stat->onValueUpdated.Remove(token_);
  listened_.Reset();
}

void StatsScale::OnUpdated() {
  Transform* t = toScale.get();
  if (!t) return;
  const float v = scaleValue.Value();
  glm::vec3 s = t->localScale();
  if (x) s.x = v;
  if (y) s.y = v;
  if (z) s.z = v;
  t->SetLocalScale(s);
}

}  // namespace sky
