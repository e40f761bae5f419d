/*
 * Builds a small game definition in code: two childless section templates of difficulty 0, wired
 * into a progression that the core definition points to. Derived tests add templates and level
 * definitions of their own on top of it.
 */
#include "world/level_test_support.h"

namespace sky::test {

LevelFixture::LevelFixture() {
  def.progression = &progression;
  initialSection = SectionTemplate("initial", 0);
  finalSection = SectionTemplate("final", 0);
  progression.initialSection = initialSection;
  progression.finalSection = finalSection;
}

Ref<Section> LevelFixture::SectionTemplate(const std::string& name, int difficulty, const std::string& extraChildren) {
  // The name goes into the JSON unescaped, so it must hold no quotes or backslashes; extraChildren
  // must be a complete JSON value.
  const std::string json = R"({"name": ")" + name + R"(", "components": [{"$type": "Section", "difficulty": )" +
                           std::to_string(difficulty) + "}]" +
                           (extraChildren.empty() ? "" : R"(, "children": )" + extraChildren) + "}";
  GameObject* root = LoadTree(json, "templates/" + name);
  return Ref<Section>(root ? root->GetComponent<Section>() : nullptr);
}

std::vector<DifficultyPoolElem> LevelFixture::Always(int diff) {
  DifficultyPoolElem e;
  e.element = diff;
  e.weight = 1;
  return {e};
}

LevelDef LevelFixture::Level(int sectionCount, int diff) {
  LevelDef level;
  level.levelCount = 1;
  level.sectionCount = sectionCount;
  level.randomDiffPool = Always(diff);
  return level;
}

std::vector<std::string> LevelFixture::NamesOf(const std::vector<Ref<Section>>& list) {
  std::vector<std::string> out;
  for (const Ref<Section>& s : list) out.push_back(s ? s->gameObject().name() : "<none>");
  return out;
}

}  // namespace sky::test
