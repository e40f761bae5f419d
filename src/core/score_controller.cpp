#include "core/score_controller.h"

namespace sky {

void ScoreController::IncScore(int64_t inc, Transform* obj, ScoreType type) {
  score_ += inc;
  // Listeners get the low 32 bits; the score itself keeps the full value.
  onScore.Raise(static_cast<int>(static_cast<uint32_t>(inc)), obj, type);
}

}  // namespace sky
