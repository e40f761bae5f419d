/*
 * Turns draws of the caller's generator into booleans, numbers in a range and list indices.
 */
#include "toolkit/random/random_extensions.h"

#include <algorithm>
#include <cstdint>

namespace sky {

bool RandomExtensions::Bool(SeededRandom& random) { return random.NextDouble() >= 0.5; }

int RandomExtensions::MinMax(SeededRandom& random, int a, int b) {
  if (a == b) return a;
  const int64_t lo = std::min(a, b);
  const int64_t hi = std::max(a, b);
  // With bounds 5 and 2, lo is 2 and the span is 4, so a draw of 10 gives 2 + 10 % 4 = 4.
  return int(lo + int64_t(random.Next()) % (hi - lo + 1));  // 64-bit: the span may exceed int
}

float RandomExtensions::MinMax(SeededRandom& random, float min, float max) {
  return float(double(min) + (double(max) - double(min)) * random.NextDouble());
}

int RandomExtensions::ListIndex(SeededRandom& random, int listCount) {
  return listCount == 1 ? 0 : MinMax(random, 0, listCount - 1);
}

}  // namespace sky
