#pragma once
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace sky {

// Look-ups of components a component needs from its object, its children or its parents.
// The forms with a reference leave one already set alone (true); otherwise they look it up,
// store it and tell whether one was found.
class ComponentsUtils {
 public:
  template <class T>
  static T* GetRequiredComponent(const Component& parent) {
    return parent.GetComponent<T>();
  }
  template <class T>
  static bool GetRequiredComponent(const Component& parent, Ref<T>& out) {
    if (out) return true;
    out = Ref<T>(parent.GetComponent<T>());
    return bool(out);
  }
  template <class T>
  static bool GetRequiredComponentInChildren(const Component& parent, Ref<T>& out, bool includeInactive = false) {
    if (out) return true;
    out = Ref<T>(parent.GetComponentInChildren<T>(includeInactive));
    return bool(out);
  }
  template <class T>
  static bool GetRequiredComponentInParent(const Component& parent, Ref<T>& out, bool includeInactive = false) {
    if (out) return true;
    out = Ref<T>(parent.GetComponentInParent<T>(includeInactive));
    return bool(out);
  }
};

}  // namespace sky
