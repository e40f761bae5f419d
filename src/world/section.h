#pragma once
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"

namespace sky {

struct CoreDef;

// Root of a section template: one stretch of a level (placed units, decorations, optional
// elements, the ground generator).
class Section : public Component {
 public:
  int difficulty = 0;       // matched against the difficulties a level draws
  int testRepeatCount = 0;  // authoring aid, not read by the game

  void Setup(const CoreDef* def) { (void)def; }
  // Authoring action: the next run plays the initial section, this one, then the final one.
  void Test();

  static void Reflect(TypeBuilder<Section>& t) {
    t.Field("difficulty", &Section::difficulty).Field("testRepeatCount", &Section::testRepeatCount);
    t.Method("Test", &Section::Test);
  }
};

}  // namespace sky
