#pragma once
#include <cstdint>

#include "core/cam_controller.h"
#include "core/core_behaviour.h"
#include "core/core_currencies_controller.h"
#include "core/game_state_type.h"
#include "core/level_time_controller.h"
#include "core/score_controller.h"
#include "enemies/ai_spawner_controller.h"
#include "enemies/ais_controller.h"
#include "engine/events/event.h"
#include "engine/math/seeded_random.h"
#include "engine/object/transform.h"
#include "player/player.h"
#include "toolkit/state_machine/finite_state_machine.h"
#include "world/level_builder_single_sections.h"

namespace sky {

// Builds, runs and ends one run (one level): picks the level definition and seed for a level
// index, creates the player, hands the enemy registry and spawner their data, starts the
// section timer, turns the timer's end into the boss fight, the boss's death into a victory and
// the player's death into a game over, pays experience and a coin per kill, and allows one
// revive per run. Everything made for a run lives under dynamicCont.
class CoreController : public CoreBehaviour {
 public:
  // Authored.
  const CoreDef* def = nullptr;  // the same asset as the provider's
  Ref<CamController> cam;
  Ref<ScoreController> scoreController;
  Ref<AisController> aisController;
  Ref<AiSpawnerController> aisSpawner;
  Ref<LevelTimeController> levelTimeController;
  Ref<Transform> dynamicCont;
  Ref<LevelBuilderSingleSections> levelBuilder;

  Event<> onWarmup;
  Event<> onGameStarted;
  Event<> onGameWon;
  Event<> onGameOver;
  Event<> onRevive;
  Event<> onSectionCompleted;
  Event<> onSectionChanged;

  int64_t CurrentLevelIdx() const { return currentLevelIdx_; }
  void SetCurrentLevelIdx(int64_t idx) { currentLevelIdx_ = idx; }
  int64_t CurrentLevelDeltaIdx() const { return currentLevelDeltaIdx_; }
  Player* CurrentPlayer() const { return currentPlayer_.get(); }
  const LevelDef* CurrentLevelDef() const { return currentLevelDef_; }
  bool ReviveDone() const { return reviveDone_; }

  // Run-time.
  CoreCurrenciesController currenciesController;
  SeededRandom random{0};
  int currentSeed = 0;
  FiniteStateMachine<GameStateType> GameStateMachine;
  GameStateType GS_WARMUP;
  GameStateType GS_STARTED;
  GameStateType GS_SECTION_ENDING;
  GameStateType GS_SECTION_TRANSTION;
  GameStateType GS_WON;
  GameStateType GS_GAME_OVER;

  // Prepares the run of `levelIdx` (definition, seed, sections, player, ground, camera) and
  // enters GS_WARMUP.
  void Warmup(int64_t levelIdx);
  void Go();
  void EndSection();
  void NextSection();
  // Enters GS_WON unless the run is already won or lost.
  void Win();
  // Enters GS_GAME_OVER, only from GS_STARTED.
  void GameOver();
  bool CanRevive() const { return !reviveDone_; }
  void Revive();
  int GetCurrenciesToWin() const;
  void WinCurrencies();
  void WinCurrenciesRaw(int rawValue);
  IInputsListener* GetCurrentInputsListener() const;
  void Cleanup();
  void CleanupDynamicCont();

  void Awake() override;
  void Update() override;

  static void Reflect(TypeBuilder<CoreController>& t);

 private:
  // Development aids, read only in developer mode: L, R, Q, U.
  void UpdateDeveloperKeys();
  void EnterWarmup();
  void EnterGame();
  void GameUpdate() {}
  IInputsListener* GameGetInputsListener() const;
  void UpdateSectionEnding();
  void EnterSectionTransition();
  void UpdateSectionTransition();
  void EnterWon();
  void EnterGameOver();
  void CreatePlayer();
  void InitAis();
  // The units placed by hand in the live section join the registry.
  void RegisterSectionAis();
  void InitMap();
  void OnSpawnAi(AI* ai);
  void OnAiKilled(AI& ai, const DamageableDieData& data);
  void OnTimeEnd();
  void OnPlayerDie();
  void ResetRunCounters();
  // The controller's own definition, or the provider's when none is authored.
  const CoreDef* RunDef();

  int64_t currentLevelIdx_ = 0;
  int64_t currentLevelDeltaIdx_ = 0;
  Ref<Player> currentPlayer_;
  const LevelDef* currentLevelDef_ = nullptr;
  bool reviveDone_ = false;
};

}  // namespace sky
