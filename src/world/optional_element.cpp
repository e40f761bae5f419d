/*
 * Draws entries by weight without putting them back, and shows their objects. The walk over a root
 * hands one generator to each element in turn, so an extra draw in one shifts the results of those
 * after it.
 */
#include "world/optional_element.h"

#include <algorithm>

#include "toolkit/random/random_pool_utils.h"

namespace sky {

void OptionalElement::CheckChildrenAppearance(GameObject& root, SeededRandom& random) {
  // Hidden objects must be searched too: with the default pool, an element may have switched off
  // its own object last time.
  for (OptionalElement* e : root.GetComponentsInChildren<OptionalElement>(true)) e->CheckAppearance(random);
}

void OptionalElement::OnValidate() {
  if (instancePool.empty()) {
    ElementPoolElem self;
    self.element = Ref<GameObject>(&gameObject());
    self.weight = 1;
    ElementPoolElem none;
    none.weight = 1;
    instancePool = {self, none};
  }
  if (countToChoosePool.empty()) {
    CountPoolElem one;
    one.element = 1;
    one.weight = 1;
    countToChoosePool = {one};
  }
}

void OptionalElement::CheckAppearance(SeededRandom& random) {
  OnValidate();
  for (auto& candidate : instancePool)
    if (GameObject* go = candidate.element.get()) go->SetActive(false);

  std::vector<ElementPoolElem> remaining = instancePool;
  const int count = RandomPoolUtils::DrawElementFromPool<CountPoolElem, int>(random, countToChoosePool);
  for (int i = 0; i < count; ++i) {
    const ElementPoolElem* drawn = RandomPoolUtils::DrawRawElementFromPool(random, remaining);
    if (!drawn) break;
    GameObject* go = drawn->element.get();
    // Erasing shifts the entries `drawn` points into, so its object is read first. An empty choice
    // still uses up one of the count.
    remaining.erase(remaining.begin() + (drawn - remaining.data()));
    if (go) go->SetActive(true);
  }
}

}  // namespace sky
