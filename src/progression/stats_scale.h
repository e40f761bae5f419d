#pragma once
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/reflect/reflect.h"
#include "progression/float_value.h"

namespace sky {

// Drives the local scale of `toScale` on the chosen axes from a stat.
class StatsScale : public Component {
 public:
  Ref<Transform> toScale;
  FloatValue scaleValue;  // its statOverride is expected to be set
  bool x = false;
  bool y = false;
  bool z = false;

  void OnUpdated();

  void Start() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<StatsScale>& t) {
    t.Field("toScale", &StatsScale::toScale)
        .Field("scaleValue", &StatsScale::scaleValue)
        .Field("x", &StatsScale::x)
        .Field("y", &StatsScale::y)
        .Field("z", &StatsScale::z);
  }

 private:
  Ref<UpgradableStat> listened_;
  EventToken token_ = 0;
};

}  // namespace sky
