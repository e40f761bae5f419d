#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

class GameObject;

// Shared settings of an interface subtree: its opacity, whether its controls respond, and
// whether pointer ray casts see it at all. Groups nest: alphas multiply, and any group that
// switches a flag off switches it off below.
class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  static void Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  }
};

// The combined effect of the enabled groups on an object and its ancestors.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& go);

}  // namespace sky
