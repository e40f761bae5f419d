/*
 * Runs a level from its waiting start to victory or defeat through a state machine whose actions
 * call back into this class. Warmup picks the seed and level definition and enters GS_WARMUP,
 * which clears the old run and builds the new one; Go then starts play. Ending a section leads
 * through a timed pause and a transition back to play, or to victory when no section is left. The
 * boss's death also wins, and the player's death during play loses. Awake has to run first,
 * because it attaches the state actions.
 */
#include "core/core_controller.h"

#include <chrono>
#include <string>

#include "enemies/ai.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "player/player.h"
#include "player/player_def.h"
#include "progression/items_def.h"
#include "toolkit/pools/transform_extensions.h"
#include "world/ambiance_controller.h"
#include "world/map_generator.h"

namespace sky {
namespace {

// Folds the upper half of the clock count into the lower 32 bits, so that both halves influence
// the seed.
int ClockSeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<int>(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
}

}  // namespace

void CoreController::Awake() {
  random = SeededRandom(ClockSeed());

  // These actions and the two listeners below are attached once; the listeners on the player,
  // units and boss are added anew for each instance.
  GS_WARMUP.startAction = [this] { EnterWarmup(); };
  GS_STARTED.startAction = [this] { EnterGame(); };
  GS_STARTED.updateAction = [this] { GameUpdate(); };
  GS_STARTED.getInputsListenerFunc = [this] { return GameGetInputsListener(); };
  GS_SECTION_ENDING.updateAction = [this] { UpdateSectionEnding(); };
  GS_SECTION_TRANSTION.startAction = [this] { EnterSectionTransition(); };
  GS_SECTION_TRANSTION.updateAction = [this] { UpdateSectionTransition(); };
  GS_WON.startAction = [this] { EnterWon(); };
  GS_GAME_OVER.startAction = [this] { EnterGameOver(); };

  if (const CoreDef* d = RunDef()) currenciesController.Setup(&d->currencies);
  // A seed has to exist before the first Warmup, which draws none when it gets the index already
  // held and replaying is on.
  currentSeed = random.Next();
  if (AiSpawnerController* spawner = aisSpawner.get()) spawner->onSpawnAi.Add(this, [this](AI* ai) { OnSpawnAi(ai); });
  if (LevelTimeController* timer = levelTimeController.get()) timer->onTimeEnd.Add(this, [this] { OnTimeEnd(); });
  // Shots, effects and units come and go by the thousand: their order there means nothing.
  if (Transform* cont = dynamicCont.get()) cont->SetChildOrderKept(false);
}

void CoreController::Update() {
  GameStateMachine.Update();
  if (Platform::Current().developerMode()) UpdateDeveloperKeys();
}

void CoreController::UpdateDeveloperKeys() {
  // L: the experience still missing to the player's next run level.
  if (Input::GetKeyDown(Key::L)) {
    Player* player = CurrentPlayer();
    if (PlayerLevelHandler* levels = player ? player->levelHandler.get() : nullptr) levels->DebugLevelUp();
  }
  // R restarts the level at once; Q goes back to its waiting start; U waits at the next level.
  if (Input::GetKeyDown(Key::R)) {
    Warmup(currentLevelIdx_);
    // Warmup returns without entering GS_WARMUP when the level has no definition; Go must not
    // start play from some other state then.
    if (GameStateMachine.CurrentState() == &GS_WARMUP) Go();
  } else if (Input::GetKeyDown(Key::Q)) {
    Warmup(currentLevelIdx_);
  } else if (Input::GetKeyDown(Key::U)) {
    Warmup(currentLevelIdx_ + 1);
  }
}

// The authored `def` wins over the provider above. When both are missing, GetCoreDef logs an
// error, disables this component and returns null, so callers check the result.
const CoreDef* CoreController::RunDef() { return def ? def : GetCoreDef(); }

// A change of level draws a new seed. Repeating the same level keeps the old seed only with
// replaySameLevelsAfterGameOver set.
void CoreController::Warmup(int64_t levelIdx) {
  const CoreDef* d = RunDef();
  const ProgressionDef* progression = d ? d->progression : nullptr;
  if (levelIdx != currentLevelIdx_) {
    if (LevelBuilderSingleSections* builder = levelBuilder.get()) builder->PrepareNewLevel();
    currentSeed = random.Next();
  } else if (!progression || !progression->replaySameLevelsAfterGameOver) {
    currentSeed = random.Next();
  }
  // Restarting the stream here makes a kept seed repeat the same draws. The next new seed is drawn
  // from this stream as well.
  random = SeededRandom(currentSeed);
  currentLevelIdx_ = levelIdx;
  int64_t delta = 0;
  // GetLevel also fills `delta`, which InitAis uses as the number of times to apply the per-level
  // multipliers.
  currentLevelDef_ = d ? d->GetLevel(levelIdx, delta) : nullptr;
  currentLevelDeltaIdx_ = delta;
  if (!currentLevelDef_) {
    // Without a level definition there is nothing to build; the run stays where it is.
    Log::Error("No level definition for level " + std::to_string(levelIdx) + ": the level list is empty");
    return;
  }
  // EnterWarmup reads the level definition, its index and `random`, so all of them must be set by
  // now.
  GameStateMachine.SetState(&GS_WARMUP);
}

// Clears the old run first, then builds in order of need: the section comes before its units and
// map are set up, and the player before the units, map and camera that are given it.
void CoreController::EnterWarmup() {
  reviveDone_ = false;
  if (AisController* registry = aisController.get()) registry->Cleanup();
  ResetRunCounters();
  CleanupDynamicCont();
  if (AmbianceController* ambiance = AmbianceController::Instance())
    ambiance->SetLevelIdx(static_cast<int>(CurrentLevelIdx()), false, true);
  if (LevelBuilderSingleSections* builder = levelBuilder.get()) {
    builder->GenerateLevel(*this, dynamicCont.get(), random);
    // Cleared after use, so a forced level serves one warm-up only.
    builder->debugForcedLevel.clear();
  }
  CreatePlayer();
  InitAis();
  InitMap();
  if (CamController* rig = cam.get()) rig->Setup(CurrentPlayer());
  if (LevelTimeController* timer = levelTimeController.get()) timer->Reset();
  // Raised last, so that listeners find the player, units and camera already set up.
  onWarmup.Raise();
}

void CoreController::CreatePlayer() {
  // Cleared first, so that a failure below leaves no player instead of the previous run's.
  currentPlayer_ = nullptr;
  const CoreDef* d = RunDef();
  const Player* prefab = d && d->player ? d->player->prefab.get() : nullptr;
  if (!prefab) {
    Log::Error("The player definition has no player template: no player for this run");
    return;
  }
  // Built switched off so that it wakes up where it flies.
  Player* player = world().Instantiate(*prefab, dynamicCont.get(), false);
  if (!player) return;
  player->transform().SetPosition(glm::vec3(0, d->yGamePlay, 0));
  player->gameObject().SetActive(true);
  currentPlayer_ = Ref<Player>(player);
  if (Damageable* health = player->damageable.get())
    health->onDie.Add(this, [this](const DamageableDieData&) { OnPlayerDie(); });
  // Every item of the definition counts as unlocked; without a definition the list is empty.
  player->itemsController.SetUnlockedItems(d->itemsDef ? d->itemsDef->allItems : std::vector<const ItemDef*>{});
  player->Setup();
}

// A death outside play is ignored, so a plane lost after the victory or between sections does not
// end the run in defeat.
void CoreController::OnPlayerDie() {
  if (GameStateMachine.CurrentState() == &GS_STARTED) GameStateMachine.SetState(&GS_GAME_OVER);
}

void CoreController::InitAis() {
  const LevelDef* level = currentLevelDef_;
  if (!level) return;
  // Works on a copy, so the shared definition stays unchanged. With an hpMult of 1.2 per level, a
  // delta of 2 and a level value of 1.5, the result is 1.2 * 1.2 * 1.5 = 2.16. A delta of 0 leaves
  // just the level's own multipliers.
  AiStatsModifier m = level->aiStatsModLevelInc;
  m.ApplySelf(static_cast<int>(currentLevelDeltaIdx_));
  m.ApplyOther(level->aiStatsMod);
  if (AisController* registry = aisController.get()) registry->Setup(CurrentPlayer(), m, level->aiStatsModPerPlayerLevel);
  // Comes after the registry's Setup, so that it already has the player and multipliers when the
  // units arrive.
  RegisterSectionAis();
  if (AiSpawnerController* spawner = aisSpawner.get())
    spawner->Setup(CurrentPlayer(), level->boss.get(), level->aiSpawnDefLevel, level->aiBossSpawnDefLevel);
}

void CoreController::RegisterSectionAis() {
  AisController* registry = aisController.get();
  LevelBuilderSingleSections* builder = levelBuilder.get();
  Section* section = builder ? builder->CurrentSection() : nullptr;
  if (!registry || !section) return;
  for (AI* ai : section->GetComponentsInChildren<AI>()) registry->RegisterAi(ai);
}

void CoreController::OnSpawnAi(AI* ai) {
  if (!ai) return;
  // The unit raises its own death: it is alive while the listener runs.
  ai->AddLifeDieListener(this, [this, ai](const DamageableDieData& data) { OnAiKilled(*ai, data); });
}

void CoreController::OnAiKilled(AI& ai, const DamageableDieData& data) {
  // Removed for being too far, or self-destroyed: nobody earned it.
  if (!data.killer.damager) return;
  Player* player = CurrentPlayer();
  // Experience needs a living player reference, while the single unit of currency below is won
  // even without one.
  if (PlayerLevelHandler* levels = player ? player->levelHandler.get() : nullptr) levels->WinXp(ai.killXp);
  currenciesController.WinCurrency(1, &ai.transform());
}

// Running out of time does not end the level: it brings the boss, and the run goes on until
// someone dies. Without a spawner or a boss nothing changes.
void CoreController::OnTimeEnd() {
  AiSpawnerController* spawner = aisSpawner.get();
  AI* boss = spawner ? spawner->SpawnBoss() : nullptr;
  // Whoever kills it, the boss's death is the victory.
  if (boss) boss->AddLifeDieListener(this, [this](const DamageableDieData&) { Win(); });
}

// Called at warm-up and again for each new section, whose generator is handed the player's
// transform. A section without a generator is simply left as it is.
void CoreController::InitMap() {
  LevelBuilderSingleSections* builder = levelBuilder.get();
  Section* section = builder ? builder->CurrentSection() : nullptr;
  Player* player = CurrentPlayer();
  if (!section || !player) return;
  if (MapGenerator* map = section->GetComponentInChildren<MapGenerator>()) map->Setup(&player->transform(), random);
}

// Runs on entry to GS_STARTED, so not just after Go but also after a section transition and a
// revive. The Go calls and the timer start are repeated each time, and anything added here must
// stand that.
void CoreController::EnterGame() {
  Log::Info("Enter Game");
  if (Player* player = CurrentPlayer()) player->Go();
  if (AisController* registry = aisController.get()) registry->Go();
  if (AiSpawnerController* spawner = aisSpawner.get()) spawner->Go();
  if (CamController* rig = cam.get()) rig->Go();
  if (LevelTimeController* timer = levelTimeController.get(); timer && currentLevelDef_)
    timer->StartLevel(currentLevelDef_->levelDuration);
}

IInputsListener* CoreController::GameGetInputsListener() const { return CurrentPlayer(); }

// GS_STARTED is the only state Awake gives a listener function, so the player receives input
// during play and the other states yield null.
IInputsListener* CoreController::GetCurrentInputsListener() const {
  const GameStateType* state = GameStateMachine.CurrentState();
  if (!state || !state->getInputsListenerFunc) return nullptr;
  return state->getInputsListenerFunc();
}

// Listeners run while the previous state is still current, before EnterGame starts the player and
// the spawner. EndSection does the reverse and changes state first.
void CoreController::Go() {
  onGameStarted.Raise();
  GameStateMachine.SetState(&GS_STARTED);
}

void CoreController::EndSection() {
  GameStateMachine.SetState(&GS_SECTION_ENDING);
  onSectionCompleted.Raise();
}

void CoreController::NextSection() { GameStateMachine.SetState(&GS_SECTION_TRANSTION); }

// The pause can be cut short by NextSection, which enters the same transition directly.
void CoreController::UpdateSectionEnding() {
  const CoreDef* d = RunDef();
  if (d && GameStateMachine.GetCurrentStateDuration() > d->sectionEndingDuration)
    GameStateMachine.SetState(&GS_SECTION_TRANSTION);
}

// A missing builder counts as having no next section, so the transition then ends in victory.
// onSectionChanged is raised in both cases, after the new section's units and map are set up or
// after Win.
void CoreController::EnterSectionTransition() {
  LevelBuilderSingleSections* builder = levelBuilder.get();
  if (builder && builder->NextSection()) {
    // The new section brings its own ground generator and hand-placed units: both need the run.
    RegisterSectionAis();
    InitMap();
  } else {
    Win();
  }
  onSectionChanged.Raise();
}

void CoreController::UpdateSectionTransition() {
  const CoreDef* d = RunDef();
  if (d && GameStateMachine.GetCurrentStateDuration() > d->sectionTransitionDuration)
    GameStateMachine.SetState(&GS_STARTED);
}

// The first ending stands: a boss dying after the defeat does not turn it into a victory. Other
// states are let through, because EnterSectionTransition calls this from its own state.
void CoreController::Win() {
  const GameStateType* state = GameStateMachine.CurrentState();
  if (state == &GS_WON || state == &GS_GAME_OVER) return;
  GameStateMachine.SetState(&GS_WON);
}

void CoreController::GameOver() {
  if (GameStateMachine.CurrentState() == &GS_STARTED) GameStateMachine.SetState(&GS_GAME_OVER);
}

void CoreController::EnterWon() {
  Log::Info("VICTORY");
  onGameWon.Raise();
  if (CamController* rig = cam.get()) rig->Win();
  // Stops the spawner only; units already out stay until the next warm-up or Cleanup removes them.
  if (AiSpawnerController* spawner = aisSpawner.get()) spawner->Stop();
}

void CoreController::EnterGameOver() {
  Log::Info("GAME OVER");
  onGameOver.Raise();
  if (CamController* rig = cam.get()) rig->GameOver();
  if (AiSpawnerController* spawner = aisSpawner.get()) spawner->Stop();
}

// The flag is set before the state change, so that whatever runs on entering play can already see
// it; EnterWarmup clears it for the next run. Entering GS_STARTED also runs EnterGame again.
void CoreController::Revive() {
  reviveDone_ = true;
  GameStateMachine.SetState(&GS_STARTED);
  onRevive.Raise();
}

int CoreController::GetCurrenciesToWin() const {
  const ScoreController* score = scoreController.get();
  // The cast drops any fraction of the score, and a missing score controller counts as 0.
  return score ? static_cast<int>(score->Score()) : 0;
}

void CoreController::WinCurrencies() { WinCurrenciesRaw(GetCurrenciesToWin()); }

void CoreController::WinCurrenciesRaw(int rawValue) {
  Player* player = CurrentPlayer();
  // The amount is won even without a player; only the transform passed along is null then.
  currenciesController.WinCurrency(rawValue, player ? &player->transform() : nullptr);
}

void CoreController::ResetRunCounters() {
  if (ScoreController* score = scoreController.get()) score->Reset();
  currenciesController.Reset();
}

// Clears the run as the start of a warm-up does, but builds nothing and leaves the state machine
// where it is.
void CoreController::Cleanup() {
  if (AisController* registry = aisController.get()) registry->Cleanup();
  ResetRunCounters();
  CleanupDynamicCont();
}

// The player and the generated level are put under this container, so anything that has to survive
// a restart must live elsewhere.
void CoreController::CleanupDynamicCont() {
  if (Transform* cont = dynamicCont.get()) ClearChildren(*cont);
}

void CoreController::Reflect(TypeBuilder<CoreController>& t) {
  t.template Base<CoreBehaviour>();
  t.Field("def", &CoreController::def)
      .Field("cam", &CoreController::cam)
      .Field("scoreController", &CoreController::scoreController)
      .Field("aisController", &CoreController::aisController)
      .Field("aisSpawner", &CoreController::aisSpawner)
      .Field("levelTimeController", &CoreController::levelTimeController)
      .Field("dynamicCont", &CoreController::dynamicCont)
      .Field("levelBuilder", &CoreController::levelBuilder);
  // Authored events may drive the section chain and the run's end.
  t.Method("Go", &CoreController::Go)
      .Method("EndSection", &CoreController::EndSection)
      .Method("NextSection", &CoreController::NextSection)
      .Method("Win", &CoreController::Win)
      .Method("GameOver", &CoreController::GameOver)
      .Method("Revive", &CoreController::Revive)
      .Method("WinCurrencies", &CoreController::WinCurrencies)
      .Method("Cleanup", &CoreController::Cleanup);
}

}  // namespace sky
