#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/events/event.h"
#include "engine/platform/options.h"
#include "engine/platform/platform.h"

namespace sky {

class AssetDatabase;
class AudioClip;
class AudioDevice;
class FrameStats;
class ScreenRedraw;
class StatsOverlay;
class UiRenderPass;
class AudioSystem;
class InputSystem;
class Renderer;
class World;

// The program's frame loop: makes the platform (a window, or headless), loads the assets,
// instantiates the start scene, then steps the world once per frame (input, simulation,
// rendering) and shows it. Headless and screenshot runs step exactly 1/60 s per frame so that
// their results are reproducible; a window run steps the real frame time.
// What the first frame does not need waits until it is on screen: the audio device opens and
// the sound clips are synthesised on a worker thread after it. A window run draws a frame only
// when the screen may have changed (see ScreenRedraw). With --stats the figures of the run are
// printed at exit; with --dev, F3 shows them live and F2 freezes the picture.
// Every reflected type must be registered before Start.
class AppRunner {
 public:
  static constexpr const char* kStartScene = "scenes/demo";
  static constexpr float kFixedFrameTime = 1.0f / 60.0f;

  // `platform` null: made from the options (SdlPlatform, or HeadlessPlatform with --headless).
  explicit AppRunner(Options options, std::unique_ptr<Platform> platform = nullptr);
  ~AppRunner();
  AppRunner(const AppRunner&) = delete;
  AppRunner& operator=(const AppRunner&) = delete;

  // Start, frames until done, then the screenshot; the process exit status.
  int Run();

  bool Start(std::string& error);
  // One frame; false once the run is over (window closed, or --frames reached).
  bool Frame();
  // Makes the frame being stepped the last one, as if --frames ended there.
  void RequestStop() { stopRequested_ = true; }
  // After the last frame: writes the screenshot if one was asked for.
  bool Finish(std::string& error);

  // The scene instantiated by Start (kStartScene unless the program picks another first).
  void SetStartScene(std::string id) { startScene_ = std::move(id); }
  const std::string& startScene() const { return startScene_; }
  // Called on the asset database before it loads; the program names there what it cannot run
  // without (the start scene always is).
  void SetAssetSetup(std::function<void(AssetDatabase&)> setup) { assetSetup_ = std::move(setup); }

  // Raised after the start scene is in the world, before the first frame (the game hooks in).
  Event<World&, AssetDatabase&, Platform&> started;

  Platform* platform() const { return platform_.get(); }
  World* world() const { return world_.get(); }
  AssetDatabase* assets() const { return assets_.get(); }
  Renderer* renderer() const { return renderer_.get(); }
  int64_t framesRun() const { return framesRun_; }
  // Frames that were drawn and shown (a screen held still skips the others).
  int64_t framesDrawn() const { return framesDrawn_; }
  // The run's figures (with --stats or --dev), else null.
  const FrameStats* stats() const { return stats_.get(); }
  // Null without a window.
  ScreenRedraw* screen() const { return screen_.get(); }
  // The start-up work left for after the first frame is done.
  bool deferredWorkDone() const { return deferredDone_; }

 private:
  bool MakePlatform(std::string& error);
  void LoadStartScene();
  float NextFrameTime();
  void EndPhase(const char* name);
  void StartDeferredWork();
  void CheckDeferredWork();
  void StopClipWorker();
  void HandleDeveloperKeys();
  void RefreshOverlay();
  void PrintStats();

  Options options_;
  std::string startScene_ = kStartScene;
  std::function<void(AssetDatabase&)> assetSetup_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<AssetDatabase> assets_;
  std::unique_ptr<World> world_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<UiRenderPass> uiPass_;
  std::unique_ptr<AudioDevice> audioDevice_;
  std::unique_ptr<AudioSystem> audio_;
  std::vector<uint8_t> capturedPixels_;
  int capturedWidth_ = 0;
  int capturedHeight_ = 0;
  int64_t framesRun_ = 0;
  bool stopRequested_ = false;
  int64_t framesDrawn_ = 0;
  double lastFrameStart_ = -1;
  bool fixedFrameTime_ = false;

  std::unique_ptr<FrameStats> stats_;
  std::unique_ptr<ScreenRedraw> screen_;
  std::unique_ptr<StatsOverlay> overlay_;
  double overlayRefreshAt_ = 0;
  bool frozen_ = false;  // F2
  float timeScaleBeforeFreeze_ = 1;

  bool deferredStarted_ = false;
  bool deferredDone_ = false;
  std::thread clipWorker_;
  std::atomic<bool> clipsDone_{false};
  std::atomic<bool> stopClips_{false};
  std::atomic<int64_t> clipMicros_{0};
};

}  // namespace sky
