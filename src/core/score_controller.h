#pragma once
#include <cstdint>

#include "core/core_behaviour.h"
#include "engine/events/event.h"
#include "engine/object/transform.h"
#include "engine/reflect/reflect.h"

namespace sky {

SKY_ENUM(ScoreType, DEFAULT_SCORE = 0)

// Increment (low 32 bits), where it happened, and what kind of score.
using ScoreEvent = Event<int, Transform*, ScoreType>;

// The run's score, cleared at every warm-up.
class ScoreController : public CoreBehaviour {
 public:
  int multCurrency = 1;  // authored, not read
  ScoreEvent onScore;

  int64_t Score() const { return score_; }

  void Setup() { score_ = 0; }
  void Reset() { score_ = 0; }
  void IncScore(int64_t inc, Transform* obj, ScoreType type);

  static void Reflect(TypeBuilder<ScoreController>& t) {
    t.template Base<CoreBehaviour>();
    t.Field("multCurrency", &ScoreController::multCurrency);
  }

 private:
  int64_t score_ = 0;
};

}  // namespace sky
