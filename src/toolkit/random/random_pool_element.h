#pragma once
#include <string_view>
#include <vector>

#include "engine/reflect/reflect.h"

namespace sky {

// Authored weights stay within this bound, so that sums over any list fit in 64 bits.
constexpr int kMaxPoolWeight = 1000000;

// One entry of an authored weighted list. Entries with a weight of 0 or less are never drawn.
template <class T>
struct RandomPoolElement {
  T element{};
  int weight = 1;

  static void Reflect(TypeBuilder<RandomPoolElement>& t) {
    t.Field("element", &RandomPoolElement::element)
        .Field("weight", &RandomPoolElement::weight, Range(-kMaxPoolWeight, kMaxPoolWeight));
  }
};

// For Validate hooks: a list that is drawn from when not empty needs an entry that can be drawn.
template <class T>
void CheckPoolCanDraw(const std::vector<T>& pool, std::string_view key, LoadContext& ctx) {
  if (pool.empty()) return;
  for (const T& e : pool)
    if (e.weight > 0) return;
  LoadContext::Scope s(ctx, key);
  ctx.Error("no entry has a weight above 0, so nothing can be drawn");
}

}  // namespace sky
