#pragma once
#include "engine/reflect/reflect.h"

namespace sky {

// One entry of an authored weighted list. Entries with a weight of 0 or less are never drawn.
template <class T>
struct RandomPoolElement {
  T element{};
  int weight = 1;

  static void Reflect(TypeBuilder<RandomPoolElement>& t) {
    t.Field("element", &RandomPoolElement::element).Field("weight", &RandomPoolElement::weight);
  }
};

}  // namespace sky
