#pragma once
#include <cassert>
#include <iterator>
#include <ranges>
#include <utility>

#include "engine/math/random.h"

namespace sky {

// The same helpers as RandomExtensions on the engine's global generator, for draws that need
// not be reproducible.
class VelmoraRandom {
 public:
  static bool Bool();
  // Uniform over [minInclusive, maxInclusive].
  static int MinMax(int minInclusive, int maxInclusive);
  // Uniform over [min, max], both ends included.
  static float MinMax(float min, float max);
  // Uniform over [0, listCount); 0 for a count of 0 or 1.
  static int ListIndex(int listCount);
  template <std::ranges::sized_range C>
  static int ListIndex(const C& collection) {
    return ListIndex(int(std::ranges::size(collection)));
  }
  template <class List>
  static auto& ListElem(List& list) {
    assert(!std::ranges::empty(list));
    return list[size_t(ListIndex(list))];
  }
  template <class List>
  static auto TakeListElem(List& list) {
    assert(!std::ranges::empty(list));
    auto it = std::next(std::begin(list), ListIndex(list));
    auto taken = std::move(*it);
    list.erase(it);
    return taken;
  }
  template <class List>
  static void Shuffle(List& list) {
    using std::swap;
    for (int n = int(std::ranges::size(list)); n >= 2; --n) swap(list[size_t(Random::Range(0, n))], list[size_t(n - 1)]);
  }
};

}  // namespace sky
