#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

// Authoring aid: previews the variations of the optional elements below it.
class CheckOptionalsHelper : public Component {
 public:
  // Decides the optional elements below with a fresh clock-seeded generator.
  void RandomOptionals();
  // Shows every candidate of every optional element below, hidden ones included.
  void ShowAll();

  static void Reflect(TypeBuilder<CheckOptionalsHelper>& t) {
    t.Method("RandomOptionals", &CheckOptionalsHelper::RandomOptionals).Method("ShowAll", &CheckOptionalsHelper::ShowAll);
  }
};

}  // namespace sky
