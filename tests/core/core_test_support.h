#pragma once
#include <string>
#include <vector>

#include "core/core_controller.h"
#include "core/core_def_provider.h"
#include "player/player_def.h"
#include "progression/item_def.h"
#include "progression/items_def.h"
#include "support/test_world.h"

namespace sky::test {

// A run built in code: a game definition with a few sections and a small player template,
// and the scene objects the core controller drives (builder, dynamic container, timer, score,
// camera rig), all under a CoreDefProvider.
class CoreFixture : public TestWorld {
 protected:
  CoreFixture();

  Ref<Section> SectionTemplate(const std::string& name, int difficulty);
  static LevelDef Level(int levelCount, int sectionCount = 3, float duration = 60);
  GameStateType* State() const { return core->GameStateMachine.CurrentState(); }
  const char* StateName() const;
  Player* CurrentPlayer() const { return core->CurrentPlayer(); }

  ItemDef planeItem;
  ItemsDef items;
  PlayerDef playerDef;
  ProgressionDef progression;
  CoreDef def;

  GameObject* root = nullptr;
  CoreController* core = nullptr;
  ScoreController* score = nullptr;
  LevelTimeController* timer = nullptr;
  AisController* registry = nullptr;
  AiSpawnerController* spawner = nullptr;
  LevelBuilderSingleSections* builder = nullptr;
  Transform* dynamicCont = nullptr;
  CamController* cam = nullptr;
};

}  // namespace sky::test
