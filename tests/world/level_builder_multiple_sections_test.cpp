/*
 * Generates levels whose sections are all laid out at once, joined end to start, and checks their
 * placement, mirroring and overlap handling. Templates from Chained carry an end point, a claimed
 * volume and start positions; Forced lists them in a level so that no random draw picks them.
 * Generate selects the level on the core and runs the builder, and the tests then read
 * sectionInstances and the level root.
 */
#include "world/level_builder_multiple_sections.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/core_controller.h"
#include "core/core_def_provider.h"
#include "world/level_test_support.h"

namespace sky {
namespace {

class WorldMultipleBuilder : public test::LevelFixture {
 protected:
  // With no initial or final section, a level consists of exactly the forced ones, so index i in
  // sectionInstances matches index i in the test's list.
  WorldMultipleBuilder() {
    GameObject* coreGo = Make("Core");
    coreGo->AddComponent<CoreDefProvider>()->coreDef = &def;
    core = coreGo->AddComponent<CoreController>();
    builder = Make("LevelBuilder", &coreGo->transform())->AddComponent<LevelBuilderMultipleSections>();
    dynamicCont = &Make("Dynamic", &coreGo->transform())->transform();
    progression.initialSection = nullptr;
    progression.finalSection = nullptr;
  }
  // A section ending at `end` (local), claiming a volume of radius 8 at `volume`.
  Ref<Section> Chained(const std::string& name, glm::vec3 end, glm::vec3 endEuler, glm::vec3 volume,
                       bool canMirror = false) {
    // Writes a vector as a JSON array. std::to_string gives fixed notation, such as 40.000000, so
    // small or large values never turn into exponents.
    auto v3 = [](glm::vec3 v) {
      return "[" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + "]";
    };
    const std::string children = R"([{"name": "End", "position": )" + v3(end) + R"(, "rotation": )" + v3(endEuler) +
                                 R"(}, {"name": "Vol", "position": )" + v3(volume) +
                                 R"(, "scale": [8, 4, 1], "components": [{"$type": "SectionsBuilderAvoidIntersection"}]},
        {"name": "Starts", "children": [{"name": "S0", "position": [-2, 0, 0]}, {"name": "S1", "position": [2, 0, 0]}]}])";
    Ref<Section> s = SectionTemplate(name, 1, children);
    // The components that refer to child transforms are added after the tree is loaded, because
    // the children must exist before Find can reach them.
    auto* info = s->gameObject().AddComponent<BuildInfo>();
    info->endPosition = Ref<Transform>(s->transform().Find("End"));
    info->canMirror = canMirror;
    info->avoidIntersections = {Ref<SectionsBuilderAvoidIntersection>(
        s->transform().Find("Vol")->gameObject().GetComponent<SectionsBuilderAvoidIntersection>())};
    auto* start = s->gameObject().AddComponent<StartSection>();
    start->startPositions = Ref<Transform>(s->transform().Find("Starts"));
    start->section = s;
    return s;
  }
  // The count passed to Level has no effect here, since forced sections replace the draw whatever
  // the count.
  LevelDef Forced(std::vector<Ref<Section>> sections) {
    LevelDef level = Level(3, 1);
    level.forcedSections = std::move(sections);
    return level;
  }
  // The level index must be set first, because the builder receives the core and not an index.
  // Each call starts a new random, so equal arguments repeat the same build.
  void Generate(int64_t levelIdx, int seed) {
    core->SetCurrentLevelIdx(levelIdx);
    SeededRandom random(seed);
    builder->GenerateLevel(*core, dynamicCont, random);
  }
  glm::vec3 SectionPos(size_t i) const { return builder->sectionInstances[i]->transform().position(); }

  CoreController* core = nullptr;
  LevelBuilderMultipleSections* builder = nullptr;
  Transform* dynamicCont = nullptr;
};

// Joins four sections with a drop and a turn among them, then checks positions, the water, the
// start points and stepping through the level.
TEST_F(WorldMultipleBuilder, LaysSectionsEndToEndWithTheLowestJointAtHeightZero) {
  Ref<Section> straight = Chained("straight", {0, 0, 40}, {0, 0, 0}, {0, 0, 20});
  Ref<Section> descent = Chained("descent", {0, -6, 40}, {0, 0, 0}, {0, 0, 20});
  Ref<Section> turn = Chained("turn", {20, 0, 20}, {0, 90, 0}, {0, 0, 10});
  progression.levels = {Forced({straight, descent, turn, straight})};
  GameObject* water = LoadTree(R"({"name": "water"})", "templates/water");
  builder->levelContainerPrefab = Ref<GameObject>(water);
  Generate(0, 1);

  ASSERT_EQ(builder->sectionInstances.size(), 4u);
  Transform& root = builder->root->transform();
  EXPECT_EQ(root.parent(), dynamicCont);
  EXPECT_EQ(builder->root->name(), "level root");
  EXPECT_NEAR(root.position().y, 6.0f, 1e-4f);
  // The joints run through local heights 0, 0, -6, -6, so the root rises by 6 to bring the lowest
  // to 0. The turn starts at (0, 0, 80) and ends 20 across and 20 ahead, at (20, 0, 100). The last
  // section then faces +x, which puts its end 40 further on, at (60, 0, 100).
  const glm::vec3 expected[] = {{0, 6, 0}, {0, 6, 40}, {0, 0, 80}, {20, 0, 100}};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(glm::distance(SectionPos(i), expected[i]), 0.0f, 1e-3f) << i;
  EXPECT_NEAR(glm::distance(builder->sectionInstances[3]->transform().forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f)
      << "the section after the turn faces the turn's end";
  EXPECT_NEAR(glm::distance(builder->GetEndPosition(), glm::vec3(60, 0, 100)), 0.0f, 1e-3f);

  Transform* waterInstance = root.Find("water");
  ASSERT_NE(waterInstance, nullptr);
  // The water hangs under the raised root but must still lie at world height 0, so its local
  // height has to cancel the root's 6.
  EXPECT_NEAR(waterInstance->position().y, 0.0f, 1e-5f);

  const std::vector<Transform*> starts = builder->GetStartPositions();
  // All four sections have a Starts child with two points, yet only the first section's pair may
  // come back.
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0]->gameObject().name(), "S0");
  EXPECT_EQ(builder->startSectionInstance->gameObject().name(), "straight");

  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(builder->CurrentSection(), builder->sectionInstances[size_t(i)].get());
    EXPECT_TRUE(builder->NextSection());
  }
  EXPECT_FALSE(builder->NextSection());
  EXPECT_EQ(builder->CurrentSectionIndex(), 3);
}

// Unmirrored, the second volume lies at world (-10, 0, 20), 20 from the first at (10, 0, 20) and
// so clear of two radii of 8. Mirrored, its x flips and the centres coincide.
TEST_F(WorldMultipleBuilder, AMirroredSectionThatOverlapsIsPutBackUnmirrored) {
  Ref<Section> first = Chained("first", {0, 0, 40}, {0, 0, 0}, {10, 0, 20});
  // Mirrored, its volume at local (-10, 0, -20) lands on the first one's.
  Ref<Section> second = Chained("second", {0, 0, 40}, {0, 0, 0}, {-10, 0, -20}, true);
  progression.levels = {Forced({first, second})};
  int mirroredDraws = 0;
  for (int seed = 0; seed < 12; ++seed) {
    SeededRandom probe(seed);
    // Counts seeds whose first draw is even, the draw that asks for a mirror. If there were none,
    // the scale check would pass without the fallback ever being tried.
    mirroredDraws += probe.Next() % 2 == 0 ? 1 : 0;
    Generate(0, seed);
    ASSERT_EQ(builder->sectionInstances.size(), 2u);
    EXPECT_EQ(builder->sectionInstances[1]->transform().localScale(), glm::vec3(1)) << "seed " << seed;
  }
  EXPECT_GT(mirroredDraws, 0) << "some seeds try the mirror first";
}

TEST_F(WorldMultipleBuilder, MirrorsSectionsThatMayBeOnEvenDraws) {
  Ref<Section> a = Chained("a", {0, 0, 40}, {0, 0, 0}, {0, 0, 20}, true);
  progression.levels = {Forced({a})};
  bool seen[2] = {false, false};
  for (int seed = 0; seed < 12; ++seed) {
    // The probe has the same seed as the build, so its first number is the one that decides the
    // mirror. Any draw added earlier in the build would break this match.
    SeededRandom probe(seed);
    const bool mirror = probe.Next() % 2 == 0;
    Generate(0, seed);
    EXPECT_EQ(builder->sectionInstances[0]->transform().localScale().x, mirror ? -1.0f : 1.0f) << seed;
    seen[mirror] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

// Two copies of a section of no length claim the same volume, and neither may be mirrored, so no
// attempt at level 1 can succeed.
TEST_F(WorldMultipleBuilder, ALevelThatAlwaysOverlapsFallsBackToTheFirstLevel) {
  Ref<Section> good = Chained("good", {0, 0, 40}, {0, 0, 0}, {0, 0, 20});
  Ref<Section> loop = Chained("loop", {0, 0, 0}, {0, 0, 0}, {0, 0, 0});  // ends where it starts
  progression.levels = {Forced({good}), Forced({loop, loop})};
  // The avoid list starts with an entry so that the last check can tell a list emptied by the
  // retries from one that was empty all along.
  builder->previousSectionsToRemove = std::vector<Ref<Section>>{good};
  Generate(1, 3);
  // Gives removed objects a frame to go before the children are counted.
  StepFrames(1);
  const auto errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Could not create a correct level for level1 ; forcing level 1");
  // The list shows what the logged text means: the fallback is the level at index 0, counted there
  // from one.
  EXPECT_EQ(NamesOf(builder->currentLevelPrefabs), (std::vector<std::string>{"good"}));
  ASSERT_EQ(builder->sectionInstances.size(), 1u);
  EXPECT_EQ(dynamicCont->childCount(), 1) << "failed attempts leave nothing behind";
  ASSERT_TRUE(builder->previousSectionsToRemove.has_value());
  EXPECT_TRUE(builder->previousSectionsToRemove->empty()) << "retries end up avoiding nothing";
}

}  // namespace
}  // namespace sky
