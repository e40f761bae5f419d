#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/autoplay_bot.h"
#include "engine/object/world_system.h"
#include "engine/platform/options.h"

namespace sky {

class AI;
class AppRunner;
class CombatCounters;
class CoreController;

// Stand-in for the application controller and the menus while they do not exist: unless
// --demo is given the program plays scenes/game, warms up level 0 (or --level) at start and
// starts the run on the first tap (--dev adds the developer keys). Headless and screenshot runs
// script a finger circling the screen, and a headless run prints one line of run state after its
// last frame. With --autoplay a bot plays instead of the finger, from the first frame, and the
// run's result is printed as soon as it is won or lost; without a screenshot to take, the
// program then ends.
class DevHarness final : public WorldSystem {
 public:
  static constexpr const char* kScene = "scenes/game";

  explicit DevHarness(const Options& options);
  ~DevHarness() override;

  // Picks the scene and hooks into the runner's start; the harness must outlive the runner.
  void Attach(AppRunner& runner);

  void BeginFrame(World& world) override;
  void EndFrame(World& world) override;

  // "run: state=... player=(x, y, z) level=... seed=... tiles=..." and, in developer mode,
  // " shots=... hits=... kills=... enemies=... boss=0|1 hp=... runlevel=... coins=... time=..."
  std::string RunStateLine() const;
  // "result: won|lost level=... time=... kills=... runlevel=... coins=... seed=...", or empty
  // while the run is neither won nor lost.
  std::string ResultLine() const;
  bool RunEnded() const;

 private:
  void OnStarted(AppRunner& runner, World& world);
  void ScriptFinger(int64_t frame);
  void PressScriptedKeys(int64_t frame);
  // Developer key T: a ring of practice targets around the plane.
  void DropTargets();
  // Until the level-up screen exists, each level-up picks an item: a weapon not owned yet first.
  void WatchLevelUps();
  void PickItem();
  void OnSpawnAi(AI* ai);
  void CountPlayTime();
  void PrintResultOnce();
  // Developer key B: the countdown ends now.
  void EndCountdown();

  Options options_;
  AppRunner* runner_ = nullptr;
  AutoplayBot bot_{0};
  int64_t rewardedKills_ = 0;
  double playSeconds_ = 0;  // game time spent in play since the run started
  bool resultPrinted_ = false;
  // The runner does not draw canvases yet; the joystick needs them.
  CoreController* core_ = nullptr;
  CombatCounters* counters_ = nullptr;
  bool scripted_ = false;
  bool fingerDown_ = false;
  bool printed_ = false;
};

}  // namespace sky
