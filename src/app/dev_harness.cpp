#include "app/dev_harness.h"

#include <cmath>
#include <cstdio>

#include "combat/combat_counters.h"
#include "combat/target_dummy_ring.h"
#include "core/core_controller.h"
#include "enemies/ai.h"
#include "engine/assets/asset_database.h"
#include "engine/math/mathf.h"
#include "engine/object/world.h"
#include "engine/platform/app_runner.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/platform/input.h"
#include "world/ambiance_controller.h"
#include "world/ambiance_dev_keys.h"
#include "world/map_generator.h"

namespace sky {
namespace {

// The scripted finger: down after half a second of wandering, then round and round a circle
// wide enough to drag the stick's reference point, so the plane keeps turning.
constexpr int64_t kFingerDownFrame = 30;
constexpr float kCircleSeconds = 5.0f;
// What is left of the countdown after developer key B.
constexpr float kEndingCountdown = 0.001f;

// The run level as the player sees it: 1 at the start.
int RunLevel(const Player* player) {
  const PlayerLevelHandler* levels = player ? player->levelHandler.get() : nullptr;
  return levels ? levels->CurrentLevelIdx() + 1 : 0;
}

// Seconds left on the countdown; before it starts, the whole of it.
float TimeLeft(const CoreController& core) {
  const LevelTimeController* timer = core.levelTimeController.get();
  if (!timer) return 0;
  const float left = timer->TimeRemaining();
  if (left != LevelTimeController::kNoCountdown) return left;
  const LevelDef* level = core.CurrentLevelDef();
  return level ? level->levelDuration : 0;
}

const char* StateName(const CoreController& core) {
  const GameStateType* s = core.GameStateMachine.CurrentState();
  if (s == &core.GS_WARMUP) return "GS_WARMUP";
  if (s == &core.GS_STARTED) return "GS_STARTED";
  if (s == &core.GS_SECTION_ENDING) return "GS_SECTION_ENDING";
  if (s == &core.GS_SECTION_TRANSTION) return "GS_SECTION_TRANSTION";
  if (s == &core.GS_WON) return "GS_WON";
  if (s == &core.GS_GAME_OVER) return "GS_GAME_OVER";
  return "none";
}

}  // namespace

DevHarness::DevHarness(const Options& options) : options_(options) {}

DevHarness::~DevHarness() = default;

void DevHarness::Attach(AppRunner& runner) {
  runner.SetStartScene(kScene);
  runner_ = &runner;
  scripted_ = (options_.headless || !options_.screenshot.empty()) && !options_.autoplay;
  runner.started.Add([this, &runner](World& world, AssetDatabase&, Platform& platform) {
    OnStarted(runner, world);
    platform.describeState = [this] { return RunStateLine(); };
  });
}

void DevHarness::OnStarted(AppRunner& /*runner*/, World& world) {
  world.AddSystem(this);
  core_ = world.FindObjectOfType<CoreController>();
  if (!core_) {
    std::fprintf(stderr, "skyswarm: %s has no CoreController; nothing to play\n", kScene);
    return;
  }
  if (options_.seed) {
    // Level 0 is warmed up again below, which keeps the seed of the controller's creation.
    core_->random = SeededRandom(*options_.seed);
    core_->currentSeed = *options_.seed;
  }
  if (options_.autoplay) {
    // Everything random in the bot's run follows the run's seed (the clock's when none is
    // given), so that the seed printed with the result plays the same run again.
    const int seed = core_->currentSeed;
    Random::InitState(seed);
    if (AiSpawnerController* spawner = core_->aisSpawner.get()) spawner->random = SeededRandom(seed);
    bot_ = AutoplayBot(seed);
  }
  if (options_.dev) counters_ = core_->gameObject().AddComponent<CombatCounters>();
  if (options_.dev || options_.autoplay) core_->onWarmup.Add([this] { WatchLevelUps(); });
  if (AiSpawnerController* spawner = core_->aisSpawner.get()) spawner->onSpawnAi.Add([this](AI* ai) { OnSpawnAi(ai); });
  core_->Warmup(options_.level);
  // Forced after the warm-up: the level's own theme is applied there.
  if (options_.ambiance >= 0) {
    AmbianceController* ambiance = AmbianceController::Instance();
    if (!ambiance || !AmbianceDevKeys::ForceByIndex(*ambiance, options_.ambiance, options_.ambianceFire))
      std::fprintf(stderr, "skyswarm: %s has no ambiance to force\n", kScene);
  }
  // The headless developer run drops its practice targets at once (the bot has enemies).
  if (options_.dev && options_.headless && !options_.autoplay) options_.presses.push_back({1, Key::T});
}

void DevHarness::PressScriptedKeys(int64_t frame) {
  for (const Options::KeyPress& p : options_.presses) {
    if (p.frame == frame) Input::KeyDown(p.key);
    if (p.frame + 1 == frame) Input::KeyUp(p.key);
  }
}

void DevHarness::DropTargets() {
  const Player* player = core_ ? core_->CurrentPlayer() : nullptr;
  TargetDummyRing* ring = core_ ? core_->world().FindObjectOfType<TargetDummyRing>() : nullptr;
  if (!player || !ring) return;
  ring->Drop(player->transform().position(), core_->dynamicCont.get());
}

void DevHarness::WatchLevelUps() {
  Player* player = core_ ? core_->CurrentPlayer() : nullptr;
  if (PlayerLevelHandler* levels = player ? player->levelHandler.get() : nullptr)
    levels->onLevelUp.Add(player, [this] { PickItem(); });
}

void DevHarness::PickItem() {
  Player* player = core_ ? core_->CurrentPlayer() : nullptr;
  if (!player) return;
  if (options_.autoplay) {
    bot_.PickLevelUp(*player);
    return;
  }
  ItemsController& items = player->itemsController;
  const std::vector<const ItemDef*> offers = items.GetItemToAddPool();
  const ItemDef* pick = nullptr;
  for (const ItemDef* item : offers)
    if (item->weaponPrefab && !items.GetItemHandler(item)) {
      pick = item;
      break;
    }
  if (!pick && !offers.empty()) pick = offers.front();
  if (!pick) return;
  Log::Info("dev: level-up picks " + ItemAssetName(*pick));
  items.AddItem(pick);
  if (PlayerLevelHandler* levels = player->levelHandler.get()) levels->ValidateCurrentLevelReward();
}

void DevHarness::OnSpawnAi(AI* ai) {
  // Kills that pay, as the core counts them: a named killer.
  if (ai)
    ai->AddLifeDieListener(nullptr, [this](const DamageableDieData& data) {
      if (data.killer.damager) ++rewardedKills_;
    });
}

void DevHarness::EndCountdown() {
  LevelTimeController* timer = core_ ? core_->levelTimeController.get() : nullptr;
  // A countdown of a moment, so that its end comes the usual way, on the timer's next frame.
  if (timer && core_->GameStateMachine.CurrentState() == &core_->GS_STARTED) timer->StartLevel(kEndingCountdown);
}

void DevHarness::ScriptFinger(int64_t frame) {
  if (frame < kFingerDownFrame) return;
  const glm::vec2 screen = glm::vec2(Input::screenSize());
  const float t = static_cast<float>(frame - kFingerDownFrame) / 60.0f;
  const float angle = t / kCircleSeconds * 2.0f * kPi;
  const glm::vec2 centre = screen * glm::vec2(0.5f, 0.28f);
  const glm::vec2 finger = centre + 0.22f * screen.x * glm::vec2(std::sin(angle), std::cos(angle));
  // A window that loses focus takes the touch away; the finger then goes down again.
  const bool down = Input::touchCount() > 0 && Input::GetTouch(0).phase != TouchPhase::Ended &&
                    Input::GetTouch(0).phase != TouchPhase::Canceled;
  if (!down && !fingerDown_) {
    Input::PointerDown(0, finger);
    fingerDown_ = true;
  } else {
    Input::PointerMove(0, finger);
    fingerDown_ = down;
  }
}

void DevHarness::BeginFrame(World& world) {
  // After the input system: this frame's touches are known, and the run starts before the
  // input controller hands the very first touch to the player.
  const bool waiting = core_ && core_->GameStateMachine.CurrentState() == &core_->GS_WARMUP;
  if (waiting && (options_.autoplay || (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)))
    core_->Go();
  // Fed now, seen from the next frame on.
  if (scripted_) ScriptFinger(world.clock().frameCount);
  if (options_.autoplay && core_ && core_->GameStateMachine.CurrentState() == &core_->GS_STARTED) {
    Player* player = core_->CurrentPlayer();
    AisController* enemies = core_->aisController.get();
    if (player && enemies) bot_.Steer(*player, *enemies);
  }
  if (options_.dev) {
    PressScriptedKeys(world.clock().frameCount);
    if (Input::GetKeyDown(Key::T)) DropTargets();
    if (Input::GetKeyDown(Key::B)) EndCountdown();
  }
}

void DevHarness::CountPlayTime() {
  const GameStateType* s = core_ ? core_->GameStateMachine.CurrentState() : nullptr;
  if (s && s != &core_->GS_WARMUP && !RunEnded()) playSeconds_ += core_->world().clock().deltaTime;
}

bool DevHarness::RunEnded() const {
  const GameStateType* s = core_ ? core_->GameStateMachine.CurrentState() : nullptr;
  return s && (s == &core_->GS_WON || s == &core_->GS_GAME_OVER);
}

void DevHarness::PrintResultOnce() {
  if (resultPrinted_ || !RunEnded()) return;
  resultPrinted_ = true;
  std::printf("%s\n", ResultLine().c_str());
  std::fflush(stdout);
  // A screenshot is taken at its frame; otherwise the program is done.
  if (runner_ && options_.screenshot.empty()) runner_->RequestStop();
}

void DevHarness::EndFrame(World& world) {
  CountPlayTime();
  if (options_.autoplay) PrintResultOnce();
  if (resultPrinted_ && options_.screenshot.empty()) return;
  if (printed_ || !options_.headless || options_.frames <= 0 || world.clock().frameCount < options_.frames) return;
  printed_ = true;
  std::printf("%s\n", RunStateLine().c_str());
  std::fflush(stdout);
}

std::string DevHarness::RunStateLine() const {
  if (!core_) return "run: no core controller";
  const Player* player = core_->CurrentPlayer();
  const glm::vec3 p = player ? player->transform().position() : glm::vec3(0);
  size_t tiles = 0;
  LevelBuilderSingleSections* builder = core_->levelBuilder.get();
  if (Section* section = builder ? builder->CurrentSection() : nullptr)
    if (const MapGenerator* map = section->GetComponentInChildren<MapGenerator>()) tiles = map->grounds.size();
  char line[512];
  const int n = std::snprintf(line, sizeof line, "run: state=%s player=(%.2f, %.2f, %.2f) level=%lld seed=%d tiles=%zu",
                              StateName(*core_), p.x, p.y, p.z, static_cast<long long>(core_->CurrentLevelIdx()),
                              core_->currentSeed, tiles);
  if (!counters_ || n <= 0 || size_t(n) >= sizeof line) return line;
  AisController* enemies = core_->aisController.get();
  const AiSpawnerController* spawner = core_->aisSpawner.get();
  const Damageable* health = player ? player->damageable.get() : nullptr;
  std::snprintf(line + n, sizeof line - size_t(n),
                " shots=%lld hits=%lld kills=%lld enemies=%d boss=%d hp=%d runlevel=%d coins=%d time=%.1f",
                static_cast<long long>(counters_->shots), static_cast<long long>(counters_->hits),
                static_cast<long long>(counters_->kills), enemies ? enemies->Count() : 0,
                spawner && spawner->Boss() ? 1 : 0, health ? health->CurrentHp() : 0, RunLevel(player),
                core_->currenciesController.CurrenciesWon(), TimeLeft(*core_));
  return line;
}

std::string DevHarness::ResultLine() const {
  if (!RunEnded()) return "";
  const bool won = core_->GameStateMachine.CurrentState() == &core_->GS_WON;
  char line[256];
  std::snprintf(line, sizeof line, "result: %s level=%lld time=%.1f kills=%lld runlevel=%d coins=%d seed=%d",
                won ? "won" : "lost", static_cast<long long>(core_->CurrentLevelIdx()), playSeconds_,
                static_cast<long long>(rewardedKills_), RunLevel(core_->CurrentPlayer()),
                core_->currenciesController.CurrenciesWon(), core_->currentSeed);
  return line;
}

}  // namespace sky
