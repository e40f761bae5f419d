/*
 * Plays levels with one live section at a time and checks the order of sections, their cleanup,
 * the choice of the next level and repeatability from a seed. The fixture sets up pools, a core
 * and a builder over three sections of one difficulty. Generate builds the first section under the
 * dynamic container, and NextSection swaps in the following one until the last. A frame has to
 * pass before the section left behind is gone, which is why StepFrames comes ahead of child
 * counts.
 */
#include "world/level_builder_single_sections.h"

#include <gtest/gtest.h>

#include <map>

#include "core/core_controller.h"
#include "core/core_def_provider.h"
#include "toolkit/pools/pools_manager.h"
#include "toolkit/pools/transform_extensions.h"
#include "world/level_test_support.h"
#include "world/map_generator.h"

namespace sky {
namespace {

class WorldSingleBuilder : public test::LevelFixture {
 protected:
  // The pool object stays inactive until its container is set. The level has five sections
  // including the initial and final ones, so its three middle slots take exactly a1, b1 and c1.
  WorldSingleBuilder() {
    GameObject* pools = Make("Pools", nullptr, false);
    auto* service = pools->AddComponent<PoolsManager>();
    service->poolsContainer = Ref<Transform>(&Make("Free", &pools->transform())->transform());
    pools->SetActive(true);

    GameObject* coreGo = Make("Core");
    coreGo->AddComponent<CoreDefProvider>()->coreDef = &def;
    core = coreGo->AddComponent<CoreController>();
    builder = Make("LevelBuilder", &coreGo->transform())->AddComponent<LevelBuilderSingleSections>();
    dynamicCont = &Make("Dynamic", &coreGo->transform())->transform();
    for (const char* n : {"a1", "b1", "c1"}) progression.sections.push_back(SectionTemplate(n, 1));
    progression.levels = {Level(5, 1)};
  }
  // The random is kept in a member, not a local, so that a test can go on drawing from it after
  // the level is built.
  void Generate(int seed) {
    random = std::make_unique<SeededRandom>(seed);
    builder->GenerateLevel(*core, dynamicCont, *random);
  }
  // The frame step lets the cleared children go, so the next build starts under an empty
  // container.
  void ClearChildrenOfDynamic() {
    ClearChildren(*dynamicCont);
    StepFrames(1);
  }
  std::string LiveName() const {
    Section* s = builder->CurrentSection();
    return s ? s->gameObject().name() : "<none>";
  }

  CoreController* core = nullptr;
  LevelBuilderSingleSections* builder = nullptr;
  Transform* dynamicCont = nullptr;
  std::unique_ptr<SeededRandom> random;
};

TEST_F(WorldSingleBuilder, PlaysTheLevelOneSectionAtATimeAtTheOrigin) {
  Ref<Section> shifted = SectionTemplate("shifted", 1);
  // The template is moved off the origin on purpose: its instance must be placed at zero, not
  // where the template stands.
  shifted->transform().SetLocalPosition({5, 0, 5});
  builder->debugForcedLevel = {shifted, progression.sections[0]};
  Generate(1);
  EXPECT_TRUE(builder->debugForcedLevel.empty()) << "the forced list serves one generation";
  ASSERT_EQ(test::LevelFixture::NamesOf(builder->CurrentLevelPrefabs()),
            (std::vector<std::string>{"initial", "shifted", "a1", "final"}));

  const std::vector<std::string> expected = {"initial", "shifted", "a1", "final"};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(builder->CurrentSectionIndex(), int(i));
    Section* live = builder->CurrentSection();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(LiveName(), expected[i]);
    EXPECT_EQ(live->transform().parent(), dynamicCont);
    EXPECT_EQ(live->transform().position(), glm::vec3(0));
    EXPECT_FALSE(live->gameObject().isTemplate());
    // With four sections, this returns true for i from 0 to 2 and false for i = 3, where the last
    // section must stay live.
    const bool more = builder->NextSection();
    EXPECT_EQ(more, i + 1 < expected.size());
    StepFrames(1);
    if (more) {
      EXPECT_EQ(dynamicCont->childCount(), 1) << "the old section is gone";
    }
  }
  EXPECT_EQ(LiveName(), "final") << "the last section stays live";

  // Generates again while the final section is still live, so the builder has to replace it and
  // reset its index.
  Generate(2);
  EXPECT_EQ(builder->CurrentSectionIndex(), 0) << "a new run starts from its first section";
  EXPECT_EQ(LiveName(), "initial");
}

// Test marks the section for one run: the level shrinks to three entries, then the next one is
// back to the usual five.
TEST_F(WorldSingleBuilder, TryingASectionPlaysItAloneBetweenTheFirstAndLast) {
  progression.sections[1]->Test();
  Generate(1);
  EXPECT_EQ(NamesOf(builder->CurrentLevelPrefabs()), (std::vector<std::string>{"initial", "b1", "final"}));
  Generate(2);
  EXPECT_EQ(builder->CurrentLevelPrefabs().size(), 5u) << "only the next run";
}

TEST_F(WorldSingleBuilder, LeavingASectionReturnsItsPooledObjects) {
  GameObject* crate = LoadTree(R"({"name": "crate", "components": [{"$type": "PooledObject"}]})", "templates/crate");
  Generate(1);
  Section* first = builder->CurrentSection();
  // The crate is put under the live section, so it would be destroyed with it unless it is
  // returned to the pool first.
  PooledObject* item = PoolsManager::InstantiatePrefab(crate->GetComponent<PooledObject>(), &first->transform());
  ASSERT_TRUE(item->Used());
  ASSERT_TRUE(builder->NextSection());
  // Checked before any frame passes: the crate must be out of the section's hierarchy by the time
  // the section is destroyed.
  EXPECT_FALSE(item->Used());
  EXPECT_FALSE(item->transform().IsChildOf(&first->transform()));
  StepFrames(1);
  EXPECT_FALSE(item->gameObject().isDestroyed()) << "pooled objects outlive the section";
}

// First checks what PrepareNewLevel records with the option off and on, then what the next level
// does with it. The loop ends with the option on, and the second part depends on that.
TEST_F(WorldSingleBuilder, ANewLevelAvoidsTheSectionsOfTheOneBeforeOnlyWhenAsked) {
  for (bool remove : {false, true}) {
    SCOPED_TRACE(remove);
    progression.removePreviousSectionsForNextGame = remove;
    Generate(1);
    const std::vector<Ref<Section>> played = builder->CurrentLevelPrefabs();
    builder->PrepareNewLevel();
    // With the option off there must be no list at all, not merely an empty one. With it on, the
    // list is the whole level, initial and final sections included.
    ASSERT_EQ(builder->previousSectionsToRemove.has_value(), remove);
    if (remove) {
      EXPECT_EQ(*builder->previousSectionsToRemove, played);
    }
  }
  // Two middle sections out of four: the next level draws the two it did not play.
  progression.sections.push_back(SectionTemplate("d1", 1));
  // Four sections leave two middle slots for a1, b1, c1 and d1. Avoiding the two just played
  // leaves exactly two, so the class doesn't run dry and no repeat is needed.
  progression.levels = {Level(4, 1)};
  Generate(1);
  const auto before = builder->CurrentLevelPrefabs();
  builder->PrepareNewLevel();
  Generate(2);
  const auto after = builder->CurrentLevelPrefabs();
  // The first and last entries are skipped because the initial and final sections are in every
  // level. The search covers only the middle of the earlier level, so its end iterator means not
  // found.
  for (size_t i = 1; i + 1 < after.size(); ++i)
    EXPECT_EQ(std::find(before.begin() + 1, before.end() - 1, after[i]), before.end() - 1)
        << after[i]->gameObject().name() << " was played just before";
}

TEST_F(WorldSingleBuilder, EqualSeedsBuildEqualSectionsDecorationsAndGround) {
  // The two tiles are loaded for their paths, which the map's zones refer to in the JSON below;
  // the pointers themselves aren't needed.
  GameObject* tile0 = LoadTree(R"({"name": "sea", "components": [{"$type": "MapPart"}, {"$type": "PooledObject"}]})",
                               "templates/sea");
  GameObject* tile1 = LoadTree(R"({"name": "isle", "components": [{"$type": "MapPart"}, {"$type": "PooledObject"}]})",
                               "templates/isle");
  (void)tile0;
  (void)tile1;
  const std::string decorated = R"([
    {"name": "Map", "components": [{"$type": "MapGenerator", "groundSize": 20, "groundConstructionRange": 70,
      "groundDestructionRange": 90, "noiseScale": 0.2,
      "zones": [{"valMax": 0.5, "groundPrefab": "templates/sea"}, {"valMax": 1, "groundPrefab": "templates/isle"}]}]},
    {"name": "Palm", "components": [{"$type": "OptionalElement"}]},
    {"name": "Rocks", "components": [{"$type": "OptionalElement",
      "instancePool": [{"element": {"ref": "Rocks/A"}}, {"element": {"ref": "Rocks/B"}}, {"element": {"ref": "Rocks/C"}}],
      "countToChoosePool": [{"element": 1}, {"element": 2}]}],
     "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]}])";
  progression.sections.clear();
  for (const char* n : {"p1", "q1", "r1", "s1"}) progression.sections.push_back(SectionTemplate(n, 1, decorated));
  // Without an initial section, the first live one is a decorated section, which has the map, palm
  // and rocks that the test looks up. The four decorated sections fill the four slots left beside
  // the final one.
  progression.initialSection = nullptr;

  // Holds everything a seed is meant to decide. The defaulted comparison takes in all three
  // members, so a difference in any of them makes two builds unequal.
  struct Build {
    std::vector<std::string> sections;
    std::vector<bool> decorations;
    std::map<std::pair<int, int>, std::string> ground;
    bool operator==(const Build&) const = default;
  };
  Transform* player = &Make("Player")->transform();
  auto build = [&](int seed) {
    Build b;
    Generate(seed);
    b.sections = NamesOf(builder->CurrentLevelPrefabs());
    Section* live = builder->CurrentSection();
    for (const char* path : {"Palm", "Rocks/A", "Rocks/B", "Rocks/C"})
      b.decorations.push_back(live->transform().Find(path)->gameObject().activeSelf());
    // As the run's warm-up does after building: the ground follows the player, same generator.
    MapGenerator* map = live->GetComponentInChildren<MapGenerator>();
    // Continues with the random that built the level, so the ground depends on every draw before
    // it. One draw more or less in the section or decoration steps can change the tiles.
    map->Setup(player, *random);
    for (const Ref<MapPart>& t : map->grounds) {
      const std::string& name = t->gameObject().name();
      // Keeps the name up to the first underscore, so a suffix that differs between instances
      // can't make equal builds look different. A name without one is kept whole, as find then
      // returns npos.
      b.ground[{t->pos.x, t->pos.y}] = name.substr(0, name.find('_'));
    }
    ClearChildrenOfDynamic();
    return b;
  };
  const Build first = build(42);
  // Tiles are 20 apart and the range is 70, or 3.5 tiles. The grid points within that distance of
  // the player form rows of 3, 5, 7, 7, 7, 5 and 3, which makes 37.
  EXPECT_EQ(first.ground.size(), 37u);
  EXPECT_EQ(build(42), first);
  bool seedMatters = false;
  // Five other seeds are tried and one difference is enough. Once it is found, the || stops any
  // further builds.
  for (int seed = 43; seed < 48; ++seed) seedMatters = seedMatters || !(build(seed) == first);
  EXPECT_TRUE(seedMatters);
}

}  // namespace
}  // namespace sky
