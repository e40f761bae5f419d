#pragma once
#include <vector>

#include "engine/math/seeded_random.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/reflect/reflect.h"
#include "toolkit/random/random_pool_element.h"

namespace sky {

// A weighted set of child objects of a section, of which a weighted number is shown each time
// the section is built. Draws come from the run's generator, so a seed fixes the decorations.
class OptionalElement : public Component {
 public:
  // A candidate object; an entry without one is an "empty" choice.
  struct ElementPoolElem : RandomPoolElement<Ref<GameObject>> {
    static void Reflect(TypeBuilder<ElementPoolElem>& t) { t.template Base<RandomPoolElement<Ref<GameObject>>>(); }
  };
  // How many candidates to show.
  struct CountPoolElem : RandomPoolElement<int> {
    static void Reflect(TypeBuilder<CountPoolElem>& t) { t.template Base<RandomPoolElement<int>>(); }
  };

  std::vector<ElementPoolElem> instancePool;
  std::vector<CountPoolElem> countToChoosePool;

  // Decides every optional element under `root`, hidden ones included, in depth-first order.
  static void CheckChildrenAppearance(GameObject& root, SeededRandom& random);
  // Hides every candidate, then shows a drawn number of them.
  void CheckAppearance(SeededRandom& random);
  // Authoring defaults for empty lists: this object or nothing with equal weights, one draw.
  void OnValidate();

  static void Reflect(TypeBuilder<OptionalElement>& t) {
    t.Field("instancePool", &OptionalElement::instancePool).Field("countToChoosePool", &OptionalElement::countToChoosePool);
  }
};

}  // namespace sky
