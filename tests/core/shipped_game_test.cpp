/*
 * Runs the real scene from the shipped assets, stepping the world by hand at 60 frames a second.
 * The tests find the core controller in the scene, warm up level 0 and check the flight, the start
 * prompt and whether the ground can be rebuilt identically. The flight test also requires that no
 * warning or error was logged from loading the scene to the end of the flight.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/core_controller.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"
#include "player/input_controller.h"
#include "support/test_world.h"
#include "ui/ui_start_prompt.h"
#include "world/map_generator.h"

namespace sky {
namespace {

// The shipped game scene, played for a few seconds without a window.
class ShippedGame : public ::testing::Test {
 protected:
  ShippedGame() {
    AssetDatabase& db = test::ShippedAssets();
    world = std::make_unique<World>();
    world->SetAssets(&db);
    // If the template is missing, core stays null; each test asserts on it first, so the failure
    // is reported there.
    GameObject* scene = db.Template("scenes/game");
    if (scene) world->Instantiate(*scene);
    core = world->FindObjectOfType<CoreController>();
  }
  MapGenerator* Map() const {
    Section* s = core->levelBuilder ? core->levelBuilder->CurrentSection() : nullptr;
    return s ? s->GetComponentInChildren<MapGenerator>() : nullptr;
  }
  // Keyed by tile position, so two grounds compare equal even when their tiles were made in a
  // different order. Map() must not be null here.
  std::map<std::pair<int, int>, std::string> Ground() const {
    std::map<std::pair<int, int>, std::string> out;
    for (const Ref<MapPart>& t : Map()->grounds) out[{t->pos.x, t->pos.y}] = t->gameObject().name();
    return out;
  }

  // Declared before the world, so it is already capturing when the scene loads and it outlives the
  // world.
  LogCapture log;
  std::unique_ptr<World> world;
  CoreController* core = nullptr;
};

TEST_F(ShippedGame, WarmsUpLevelZeroAndFlies) {
  ASSERT_NE(core, nullptr);
  ASSERT_NE(world->FindObjectOfType<InputController>(), nullptr);
  core->Warmup(0);
  ASSERT_NE(core->CurrentPlayer(), nullptr);
  ASSERT_NE(Map(), nullptr) << "the first section streams the ground";
  EXPECT_GT(Map()->grounds.size(), 20u);
  EXPECT_EQ(core->CurrentLevelDef(), &core->def->progression->levels[0]);
  for (int i = 0; i < 60; ++i) world->Step(1.0f / 60);
  core->Go();
  Player* player = core->CurrentPlayer();
  EXPECT_EQ(player->damageable->CurrentHp(), 100);
  player->InputDown({540, 600, 0});
  // A drag of 100 units to the right, held for the 300 steps below, which make 5 s of flight.
  player->InputMove({640, 600, 0});
  const glm::vec3 start = player->transform().position();
  for (int i = 0; i < 300; ++i) world->Step(1.0f / 60);
  const glm::vec3 end = player->transform().position();
  EXPECT_GT(end.x - start.x, 30) << "flying right at the plane's speed";
  EXPECT_FLOAT_EQ(end.y, core->def->yGamePlay);
  // The message after << is evaluated only on failure, so [0] never reads an empty list.
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error)[0];
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << log.Texts(LogLevel::Warning)[0];
}

TEST_F(ShippedGame, TheStartPromptShowsUntilTheRunStarts) {
  ASSERT_NE(core, nullptr);
  UIStartPrompt* ui = world->FindObjectOfType<UIStartPrompt>();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(ui->prompt.get(), nullptr);
  GameObject& prompt = ui->prompt->gameObject();
  EXPECT_EQ(prompt.name(), "touch_to_start") << "the key its translations will use";
  ASSERT_NE(prompt.GetComponent<Text>(), nullptr);
  EXPECT_EQ(prompt.GetComponent<Text>()->text(), "Touch to start");
  core->Warmup(0);
  world->Step(1.0f / 60);
  EXPECT_TRUE(prompt.ActiveInHierarchy());
  core->Go();
  world->Step(1.0f / 60);
  EXPECT_FALSE(prompt.ActiveInHierarchy());
}

TEST_F(ShippedGame, TheSameSeedBuildsTheSameGround) {
  ASSERT_NE(core, nullptr);
  core->Warmup(0);
  const auto first = Ground();
  const auto sections = core->levelBuilder->CurrentLevelPrefabs();
  world->Step(1.0f / 60);
  // Warming up the same level again has to keep the seed; both the choice of sections and the
  // tiles must follow from it.
  core->Warmup(0);
  world->Step(1.0f / 60);
  EXPECT_EQ(Ground(), first);
  EXPECT_EQ(core->levelBuilder->CurrentLevelPrefabs(), sections);
}

}  // namespace
}  // namespace sky
