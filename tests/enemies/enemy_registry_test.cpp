/*
 * Checks which units are on the run's list of enemies and when they enter or leave it. Units enter
 * through the spawner or by standing in a section that becomes current; they leave by death, by
 * cleanup, or because their object was destroyed. A death shortens the list at once, while
 * destroyed objects are gone only after a frame, so the tests that destroy something step one
 * frame before they look. The section tests build a two-section level in the fixture's
 * constructor, before Play() starts the run.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemies/enemies_fixture.h"
#include "player/player.h"
#include "world/map_generator.h"

namespace sky {
namespace {

using EnemyRegistry = test::EnemiesFixture;

// The level's multipliers are 2 and 3 and the run-level ones are 1, so 100 hit points and 30
// damage come from a template with 50 and 10.
TEST_F(EnemyRegistry, ADeathTakesTheUnitOffTheListOnceAndOnlyOnce) {
  Player* player = Play();
  // Given before the spawns, so that both units are set up with these multipliers.
  registry->Setup(player, AiStatsModifier{2, 3}, AiStatsModifier{1, 1});
  AI* first = Spawn(tank, {0, 0, 10});
  AI* second = Spawn(tank, {5, 0, 10});
  ASSERT_EQ(registry->Count(), 2);
  EXPECT_EQ(first->damageable->InitHp(), 100) << "set up with the level's multipliers";
  EXPECT_EQ(first->damager->enterDamages, 30);
  // Kept because the unit is off the list after the first Kill(), while the second one still needs
  // its component. No frame is stepped in between.
  Damageable* health = first->damageable.get();
  health->Kill();
  EXPECT_EQ(registry->Count(), 1);
  health->Kill();  // already off the list
  ASSERT_EQ(registry->Count(), 1);
  // The count alone would not show which unit was removed; the survivor must be the one that was
  // not killed.
  EXPECT_EQ(registry->Ais().front().get(), second);
}

TEST_F(EnemyRegistry, CleanupSendsEveryUnitAwayAndASecondCleanupHasNothingToDo) {
  Play();
  // Held as Ref, not as raw pointers, because a Ref can still be asked after its object is
  // destroyed: it then tests false. The two tanks are not pooled and must vanish, while the plane
  // must return to its pool.
  Ref<AI> units[] = {Ref<AI>(Spawn(tank, {0, 0, 10})), Ref<AI>(Spawn(tank, {2, 0, 10})), Ref<AI>(Spawn(plane, {4, 6, 10}))};
  registry->Cleanup();
  StepFrames(1);
  EXPECT_EQ(registry->Count(), 0);
  EXPECT_FALSE(units[0]);
  EXPECT_FALSE(units[1]);
  EXPECT_EQ(FreeCount(plane), 1) << "a pooled unit goes back to its pool, not lost to it";
  EXPECT_EQ(UsedCount(plane), 0);
  registry->Cleanup();
  EXPECT_EQ(registry->Count(), 0);
  // Still 1: a second return of the same plane would make it 2.
  EXPECT_EQ(FreeCount(plane), 1);
}

TEST_F(EnemyRegistry, AUnitGoneWithoutDyingIsSkippedNotRead) {
  Play();
  AI* gone = Spawn(tank, {0, 0, 10});
  AI* stays = Spawn(tank, {3, 0, 10});
  // Destroying the object directly skips Kill(), so no death is there to take the unit off the
  // list.
  world->Destroy(&gone->gameObject());
  StepFrames(1);
  registry->Go();  // walks the list: the destroyed unit is not touched
  ASSERT_EQ(registry->Count(), 1);
  EXPECT_EQ(registry->Ais().front().get(), stays);
}

// Sections with a ground generator laying sea and a turret placed by hand; `turretExtra` adds
// components to the turret.
class SectionsWithATurret : public test::EnemiesFixture {
 protected:
  // Builds the sections "initial" and "final" with the same content, so each has its own ground
  // generator and its own turret. `turretExtra` is pasted as raw text behind the last component of
  // the turret, so it must be empty or begin with a comma. The sea and land templates are loaded
  // first because the sections name them.
  void LoadSections(const std::string& turretExtra) {
    LoadTree(R"({"name": "sea", "components": [{"$type": "MapPart"}, {"$type": "PooledObject"}]})", "templates/sea");
    LoadTree(R"({"name": "land", "components": [{"$type": "MapPart"}, {"$type": "PooledObject"}]})", "templates/land");
    for (const char* name : {"initial", "final"}) {
      GameObject* go = LoadTree(std::string(R"({"name": ")") + name + R"(", "components": [{"$type": "Section"}],
          "children": [{"name": "Map", "components": [{"$type": "MapGenerator", "groundSize": 20,
            "groundConstructionRange": 30, "groundDestructionRange": 40, "zones": [{"groundPrefab": "templates/sea"}]}]},
                       {"name": "Turret", "components": [
          {"$type": "AI", "planeController": {"ref": "Turret:PlaneController"}, "damageable": {"ref": "Turret:Damageable"},
           "behaviour": {"ref": "Turret:AIBehaviourChase"}, "zone": "GROUND"},
          {"$type": "AIBehaviourChase"}, {"$type": "PlaneController", "forwardSpeed": 0},
          {"$type": "Damageable", "initHp": 10})" + turretExtra + R"(]}]})",
                                "templates/section_" + std::string(name));
      Ref<Section> section(go ? go->GetComponent<Section>() : nullptr);
      (std::string(name) == "initial" ? progression.initialSection : progression.finalSection) = section;
    }
    // With two sections, one NextSection() call leads from "initial" to "final".
    progression.levels.front().sectionCount = 2;
    // Multiplies the hit points by 3 and leaves the damage as it is, so a turret authored with 10
    // hit points must show 30.
    progression.levels.front().aiStatsMod = AiStatsModifier{3, 1};
  }
  // The `true` includes inactive objects; without it a turret hidden by its ground could not be
  // found and checked.
  AI* SectionTurret() const { return builder->CurrentSection()->GetComponentInChildren<AI>(true); }
  MapGenerator* SectionMap() const { return builder->CurrentSection()->GetComponentInChildren<MapGenerator>(); }
};

class SectionUnits : public SectionsWithATurret {
 protected:
  SectionUnits() { LoadSections(""); }
};

// The turret may only stand on land, and the ground under it is sea.
class SectionTurretAtSea : public SectionsWithATurret {
 protected:
  SectionTurretAtSea() {
    LoadSections(R"(, {"$type": "GroundZoneFilter", "grounds": ["templates/land"], "footprint": 0})");
  }
};

// Covers both ways a section becomes current: at the start of the run and by NextSection().
TEST_F(SectionTurretAtSea, AUnitTheGroundHidesNeverJoinsTheRun) {
  Play();
  ASSERT_NE(SectionTurret(), nullptr);
  EXPECT_FALSE(SectionTurret()->gameObject().activeSelf()) << "hidden by the sea under it";
  EXPECT_EQ(registry->Count(), 0) << "nothing to fight that cannot be seen";

  core->NextSection();
  StepFrames(1);
  ASSERT_EQ(builder->CurrentSection()->gameObject().name(), "final");
  EXPECT_FALSE(SectionTurret()->gameObject().activeSelf());
  EXPECT_EQ(registry->Count(), 0) << "nor does the next section's";
}

TEST_F(SectionUnits, EachSectionsHandPlacedUnitsAndGroundJoinTheRun) {
  Player* player = Play();
  ASSERT_EQ(registry->Count(), 1);
  EXPECT_EQ(SectionTurret()->target.get(), player);
  EXPECT_EQ(SectionMap()->target.get(), &player->transform());

  core->NextSection();
  StepFrames(1);  // the replaced section is gone at the end of the frame
  ASSERT_EQ(builder->CurrentSection()->gameObject().name(), "final");
  // Each section holds one turret, so 2 here would mean that the old one was still listed.
  EXPECT_EQ(registry->Count(), 1) << "the first section's turret went with its section";
  AI* turret = SectionTurret();
  EXPECT_EQ(registry->Ais().front().get(), turret);
  EXPECT_EQ(turret->target.get(), player);
  EXPECT_EQ(turret->damageable->InitHp(), 30) << "set up for the level";
  EXPECT_EQ(SectionMap()->target.get(), &player->transform()) << "the new section's ground follows the player";
}

}  // namespace
}  // namespace sky
