/*
 * Applies one bonus to a stat value and merges matching bonuses into one.
 */
#include "progression/stat_upgrade.h"

#include "engine/log/log.h"

namespace sky {

float StatUpgrade::Apply(float baseVal) const {
  return (1.0f + ratioChange) * ((baseVal + addAbs) * (1.0f + addPercent / 100.0f));
}

bool StatUpgrade::Add(const StatUpgrade& other) {
  if (other.type != type) {
    Log::Error("Trying to add different stats");
    return false;
  }
  if (other.target != target) {
    Log::Error("Trying to add same stats with different target");
    return false;
  }
  addAbs += other.addAbs;
  addPercent += other.addPercent;
  // Ratios combine as factors: 0.5 and 0.5 give 1.5 x 1.5 - 1 = 1.25, which Apply uses as x2.25.
  ratioChange = (1.0f + ratioChange) * (1.0f + other.ratioChange) - 1.0f;
  return true;
}

}  // namespace sky
