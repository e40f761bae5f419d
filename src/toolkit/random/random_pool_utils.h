#pragma once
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
  // Sum of every weight, zero and negative ones included.
  template <class T>
  static int getPoolMaxValue(const std::vector<T>& pool) {
    int total = 0;
    for (const T& record : pool) total += record.weight;
    return total;
  }

  // The record drawn, or null for an empty pool or one without a positive weight. Always
  // consumes the one draw.
  template <class T, class Rng>
  static const T* DrawRawElementFromPool(Rng& random, const std::vector<T>& pool) {
    const int total = getPoolMaxValue(pool);
    const int r = random.Next(0, total + 1);
    int sum = 0;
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
