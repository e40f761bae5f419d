/*
 * Builds a complete small run in memory: one plane item, a player template made from JSON, five
 * section templates, a single level and the scene objects that the core controller drives. The
 * definitions are fixture members that point to one another, so a test can change them after
 * construction and the next warm-up sees the change. The controller's components are wired while
 * their object is inactive and woken together at the end.
 */
#include "core/core_test_support.h"

namespace sky::test {
namespace {

// A plane with the parts the run touches: flight, stick, aim, health, stats, run levels and a
// weapons container.
constexpr const char* kPlayerTemplate = R"({
  "name": "Plane",
  "components": [
    {"$type": "Player", "joystickController": {"ref": ".:JoystickController"},
     "planeController": {"ref": ".:PlaneController"}, "damageable": {"ref": ".:Damageable"},
     "weaponsContainer": {"ref": "Weapons:WeaponsContainerSimple"},
     "levelHandler": {"ref": ".:PlayerLevelHandler"}, "aim": {"ref": ".:PlaneAim"},
     "statsProvider": {"ref": ".:StatsProvider"},
     "hpStat": {"defaultValue": 1, "statOverride": {"ref": "Stats/Hp:UpgradableStat"}},
     "forwardSpeedStat": {"defaultValue": 1, "statOverride": {"ref": "Stats/Speed:UpgradableStat"}},
     "rotationSpeedStat": {"defaultValue": 1, "statOverride": {"ref": "Stats/Turn:UpgradableStat"}}},
    {"$type": "JoystickController", "maxScreenRatio": 0.1},
    {"$type": "PlaneController", "rotationSpeed": 5, "forwardSpeed": 5},
    {"$type": "PlaneAim", "aim": {"ref": "Aim"}},
    {"$type": "Damageable", "initHp": 1},
    {"$type": "StatsProvider"},
    {"$type": "PlayerLevelHandler"}
  ],
  "children": [
    {"name": "Aim", "active": false},
    {"name": "Weapons", "components": [{"$type": "WeaponsContainerSimple"}]},
    {"name": "Stats", "children": [
      {"name": "Hp", "components": [{"$type": "UpgradableStat", "type": "hp"}]},
      {"name": "Speed", "components": [{"$type": "UpgradableStat", "type": "forwardSpeed"}]},
      {"name": "Turn", "components": [{"$type": "UpgradableStat", "type": "rotationSpeed"}]}
    ]}
  ]
})";

}  // namespace

CoreFixture::CoreFixture() {
  planeItem.itemName = "plane";
  planeItem.characterItem = true;
  // These values reach the player through the UpgradableStat children of the template, matched by
  // their type names. They differ from the template's own numbers, 1 for health and 5 for speed,
  // so a test can tell which source was used.
  planeItem.selfBaseStats = {{"hp", 100}, {"forwardSpeed", 10}, {"rotationSpeed", 90}};
  planeItem.levels = {ItemLevelDef{}};

  GameObject* plane = LoadTree(kPlayerTemplate, "templates/plane");
  Player* prefab = plane ? plane->GetComponent<Player>() : nullptr;
  // Set on the template, so that a player made from it carries the item.
  if (prefab) prefab->selfItemDef = &planeItem;
  playerDef.prefab = Ref<Player>(prefab);
  playerDef.levelUpXpArray = {10, 20};

  progression.initialSection = SectionTemplate("initial", 0);
  progression.finalSection = SectionTemplate("final", 0);
  // Difficulty 1 matches the one pool entry that Level() sets up, so all three sections can be
  // drawn.
  for (const char* n : {"a1", "b1", "c1"}) progression.sections.push_back(SectionTemplate(n, 1));
  progression.levels = {Level(1)};

  // The warm-up places the player at this height, at (0, 6, 0).
  def.yGamePlay = 6;
  def.player = &playerDef;
  def.itemsDef = &items;
  def.progression = &progression;
  def.currencies.currencyMultiplier = 3;

  root = Make("Game");
  root->AddComponent<CoreDefProvider>()->coreDef = &def;
  // Woken once wired, as the scene's objects are: the controller subscribes to its timer and
  // spawner when it wakes.
  GameObject* coreGo = Make("Core", &root->transform(), false);
  core = coreGo->AddComponent<CoreController>();
  score = coreGo->AddComponent<ScoreController>();
  timer = coreGo->AddComponent<LevelTimeController>();
  registry = coreGo->AddComponent<AisController>();
  spawner = coreGo->AddComponent<AiSpawnerController>();
  builder = Make("LevelBuilder", &coreGo->transform())->AddComponent<LevelBuilderSingleSections>();
  dynamicCont = &Make("Dynamic", &coreGo->transform())->transform();
  cam = Make("CamRig", &root->transform())->AddComponent<CamController>();
  core->def = &def;
  core->cam = Ref<CamController>(cam);
  core->scoreController = Ref<ScoreController>(score);
  core->levelTimeController = Ref<LevelTimeController>(timer);
  core->levelBuilder = Ref<LevelBuilderSingleSections>(builder);
  core->dynamicCont = Ref<Transform>(dynamicCont);
  core->aisController = Ref<AisController>(registry);
  core->aisSpawner = Ref<AiSpawnerController>(spawner);
  // The spawner gets the same registry and container as the core controller, so both work on one
  // set of objects.
  spawner->aisController = Ref<AisController>(registry);
  spawner->spawnCont = Ref<Transform>(dynamicCont);
  coreGo->SetActive(true);
}

// The name is pasted into the JSON unescaped, so it must hold no quotes or backslashes. It also
// forms the template id: "a1" becomes templates/a1. A failed load gives an empty reference.
Ref<Section> CoreFixture::SectionTemplate(const std::string& name, int difficulty) {
  const std::string json = R"({"name": ")" + name + R"(", "components": [{"$type": "Section", "difficulty": )" +
                           std::to_string(difficulty) + "}]}";
  GameObject* go = LoadTree(json, "templates/" + name);
  return Ref<Section>(go ? go->GetComponent<Section>() : nullptr);
}

// sectionCount includes the initial and final sections: 3 leaves one drawn section in between, 5
// leaves three. The pool has a single entry, so difficulty 1 is the only one on offer.
LevelDef CoreFixture::Level(int levelCount, int sectionCount, float duration) {
  LevelDef level;
  level.levelCount = levelCount;
  level.sectionCount = sectionCount;
  level.levelDuration = duration;
  DifficultyPoolElem always;
  always.element = 1;
  level.randomDiffPool = {always};
  return level;
}

// Compares addresses, because the states are members of the controller. The names are literals, so
// the pointer stays valid after the call. Before the first successful warm-up there is no state
// and the result is "none".
const char* CoreFixture::StateName() const {
  const GameStateType* s = State();
  if (s == &core->GS_WARMUP) return "GS_WARMUP";
  if (s == &core->GS_STARTED) return "GS_STARTED";
  if (s == &core->GS_SECTION_ENDING) return "GS_SECTION_ENDING";
  if (s == &core->GS_SECTION_TRANSTION) return "GS_SECTION_TRANSTION";
  if (s == &core->GS_WON) return "GS_WON";
  if (s == &core->GS_GAME_OVER) return "GS_GAME_OVER";
  return "none";
}

}  // namespace sky::test
