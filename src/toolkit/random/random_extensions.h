#pragma once
#include <cassert>
#include <iterator>
#include <ranges>
#include <utility>

#include "engine/math/seeded_random.h"
#include "toolkit/random/random_state.h"

namespace sky {

// List and range helpers on a generator owned by the caller, so that what they pick can be
// rebuilt from the seed. Each says below how many draws it consumes.
class RandomExtensions {
 public:
  static bool Bool(SeededRandom& random);  // 1 draw
  // Uniform over [lo, hi], both ends included, the bounds in either order; no draw when equal.
  static int MinMax(SeededRandom& random, int a, int b);
  // In [min, max); 1 draw.
  static float MinMax(SeededRandom& random, float min, float max);
  // 0 without a draw for a count of 1; otherwise MinMax over [0, listCount - 1].
  static int ListIndex(SeededRandom& random, int listCount);
  template <std::ranges::sized_range C>
  static int ListIndex(SeededRandom& random, const C& collection) {
    return MinMax(random, 0, int(std::ranges::size(collection)) - 1);
  }
  template <class List>
  static auto& ListElem(SeededRandom& random, List& list) {
    assert(!std::ranges::empty(list));
    return list[size_t(ListIndex(random, list))];
  }
  template <class List>
  static auto TakeListElem(SeededRandom& random, List& list) {
    assert(!std::ranges::empty(list));
    auto it = std::next(std::begin(list), ListIndex(random, list));
    auto taken = std::move(*it);
    list.erase(it);
    return taken;
  }
  // Swaps each position from the last down with a uniform one at or before it; count - 1 draws.
  template <class List>
  static void Shuffle(SeededRandom& random, List& list) {
    using std::swap;
    for (int n = int(std::ranges::size(list)); n >= 2; --n) swap(list[size_t(random.Next(n))], list[size_t(n - 1)]);
  }

  static RandomState Save(const SeededRandom& random) { return RandomState{random.SaveState()}; }
  static SeededRandom Restore(const RandomState& state) { return SeededRandom::FromState(state.State); }
};

}  // namespace sky
