#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace sky {

// Draws from weighted lists of RandomPoolElement records (or types derived from them) with any
// generator offering Next(minInclusive, maxExclusive).
//
// One draw r over [0, total] picks the first record whose running weight reaches r: the first
// positive record thus has weight + 1 chances in total + 1, the later ones weight in total + 1.
// Authored weights are tuned against exactly this.
class RandomPoolUtils {
 public:
  // Sum of every weight, zero and negative ones included, in 64 bits: no list of int weights
  // can overflow it.
  template <class T>
  static int64_t getPoolMaxValue(const std::vector<T>& pool) {
    int64_t total = 0;
    for (const T& record : pool) total += record.weight;
    return total;
  }

  // The record drawn, or null for an empty pool or one without a positive weight. Always
  // consumes the one draw.
  template <class T, class Rng>
  static const T* DrawRawElementFromPool(Rng& random, const std::vector<T>& pool) {
    // A total past the generator's range draws over the largest range it has: only lists far
    // beyond anything authored get there.
    const int64_t total = std::min<int64_t>(getPoolMaxValue(pool), std::numeric_limits<int>::max() - 1);
    const int r = random.Next(0, int(total) + 1);
    int64_t sum = 0;
    for (const T& record : pool) {
      if (record.weight <= 0) continue;
      sum += record.weight;
      if (sum >= r) return &record;
    }
    return nullptr;
  }

  // The drawn record's element, or the element type's empty value (null, 0).
  template <class T, class U = std::remove_cvref_t<decltype(std::declval<const T&>().element)>, class Rng>
  static U DrawElementFromPool(Rng& random, const std::vector<T>& pool) {
    const T* record = DrawRawElementFromPool(random, pool);
    return record ? U(record->element) : U{};
  }
};

}  // namespace sky
