/*
 * Rerolls or fully reveals the optional elements under this object, by calling OptionalElement's
 * own code or switching its candidates on.
 */
#include "world/check_optionals_helper.h"

#include <chrono>

#include "engine/object/game_object.h"
#include "world/optional_element.h"

namespace sky {

void CheckOptionalsHelper::RandomOptionals() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  SeededRandom random(static_cast<int>(ticks));
  OptionalElement::CheckChildrenAppearance(gameObject(), random);
}

void CheckOptionalsHelper::ShowAll() {
  for (OptionalElement* e : gameObject().GetComponentsInChildren<OptionalElement>(true)) {
    // Runs before instancePool is read, so the loop sees the pool as this call leaves it.
    e->OnValidate();
    for (auto& candidate : e->instancePool)
      if (GameObject* go = candidate.element.get()) go->SetActive(true);
  }
}

}  // namespace sky
