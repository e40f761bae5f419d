#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/core_def.h"
#include "support/test_world.h"
#include "world/section.h"

namespace sky::test {

// A game definition with a handful of section templates, built in code for level tests.
class LevelFixture : public TestWorld {
 protected:
  LevelFixture();

  // Loads a section template of the given difficulty; `extraChildren` is JSON for its children.
  Ref<Section> SectionTemplate(const std::string& name, int difficulty, const std::string& extraChildren = "");
  // One level definition covering one index, always drawing `diff`.
  static LevelDef Level(int sectionCount, int diff);
  static std::vector<DifficultyPoolElem> Always(int diff);
  // The names of the section templates of a list, for readable failures.
  static std::vector<std::string> NamesOf(const std::vector<Ref<Section>>& list);

  ProgressionDef progression;
  CoreDef def;
  Ref<Section> initialSection, finalSection;
};

}  // namespace sky::test
