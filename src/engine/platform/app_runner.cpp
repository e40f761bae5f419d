/*
 * Runs the application from start to exit: it builds the platform, loads the assets, sets up the
 * world with its renderer and audio, then steps the world frame by frame until the platform, a
 * frame limit or a stop request ends the loop. Start must succeed before Frame is called, because
 * Frame uses the platform and the world unchecked. Opening the sound device and preparing clips
 * wait until the first frame is through, so they do not delay it. Clips are prepared on a worker
 * thread that shares only atomic values with the main thread, which joins it. A screenshot is read
 * back in the last frame and written by Finish.
 */
#include "engine/platform/app_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/assets/asset_database.h"
#include "engine/assets/engine_loaders.h"
#include "engine/platform/heap_trim.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/ui/ui_render_pass.h"
#include "engine/object/world.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/frame_stats.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/input.h"
#include "engine/platform/input_system.h"
#include "engine/platform/multisampling.h"
#include "engine/platform/png_writer.h"
#include "engine/platform/process_stats.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web_platform.h"
#else
#include "engine/platform/sdl_platform.h"
#endif
#include "engine/render/program_binaries.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_redraw.h"
#include "engine/ui/stats_overlay.h"

namespace sky {
namespace {

// A steady clock does not jump when the wall clock is set, so the difference of two readings is a
// true duration; one reading alone means nothing.
double NowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

constexpr double kOverlayRefreshSeconds = 0.5;

}  // namespace

AppRunner::AppRunner(Options options, std::unique_ptr<Platform> platform)
    : options_(std::move(options)), platform_(std::move(platform)) {
  // With a fixed frame time, the simulated time depends only on the number of frames. Such runs
  // also skip the wait between frames and keep stepping while minimized. This reads options_
  // because the parameter has already been moved from.
  fixedFrameTime_ = options_.headless || !options_.screenshot.empty();
}

AppRunner::~AppRunner() {
  // The thread uses members of this object, and destroying a std::thread that is still joinable
  // would terminate the program.
  StopClipWorker();
  // The world goes first: its components may still talk to the renderer or the platform.
  // The mixer goes just before it, and the audio device after the mixer.
  screen_.reset();
  audio_.reset();
  world_.reset();
  audioDevice_.reset();
  renderer_.reset();
  uiPass_.reset();
  input_.reset();
  assets_.reset();
  platform_.reset();
}

int AppRunner::Run() {
  std::string error;
  if (!Start(error)) {
    std::fprintf(stderr, "skyswarm: %s\n", error.c_str());
    return 1;
  }
#ifdef __EMSCRIPTEN__
  // In a page the browser runs the frames; a headless run (under node) loops here as usual.
  if (!options_.headless) {
    RunFramesInBrowser([this] { return Frame(); }, [this] {
      // A string of its own, so the callback needs nothing from Run's stack frame.
      std::string finishError;
      if (!Finish(finishError)) std::fprintf(stderr, "skyswarm: %s\n", finishError.c_str());
    });
  }
#endif
  while (Frame()) {
  }
  // Printed before Finish, so the figures come out even when saving the screenshot fails.
  PrintStats();
  if (!Finish(error)) {
    std::fprintf(stderr, "skyswarm: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

bool AppRunner::MakePlatform(std::string& error) {
  // A platform handed to the constructor is kept, whatever the options say.
  if (platform_) return true;
  if (options_.headless) {
    // Refused as the windowed platform refuses it: saves would otherwise be lost unseen.
    if (!options_.dataDir.empty() && !MakeDataFolder(options_.dataDir, error)) return false;
    platform_ = std::make_unique<HeadlessPlatform>(options_.dataDir);
    return true;
  }
#ifdef __EMSCRIPTEN__
  WebPlatformSettings settings;
  if (!options_.dataDir.empty()) settings.dataDir = options_.dataDir;
  platform_ = WebPlatform::Create(settings, error);
#else
  SdlPlatformSettings settings;
  settings.windowSize = options_.windowSize;
  settings.fullscreen = options_.windowMode == Options::WindowMode::Fullscreen;
  settings.vsync = options_.screenshot.empty();  // a screenshot renders as fast as it can
  settings.dataDir = options_.dataDir;
  settings.withoutDisplay = !options_.screenshot.empty();
  settings.msaaSamples = options_.msaa;
  // A screenshot is one picture, not a frame rate: as smooth as on hardware.
  if (!options_.screenshot.empty() && options_.msaa == Options::kMsaaByRenderer)
    settings.msaaSamples = kHardwareMsaaSamples;
  platform_ = SdlPlatform::Create(settings, error);
#endif
  return platform_ != nullptr;
}

void AppRunner::EndPhase(const char* name) {
  if (stats_) stats_->EndPhase(name, NowSeconds());
}

bool AppRunner::Start(std::string& error) {
  if (options_.stats || options_.dev) {
    const double sinceStart = SecondsSinceProcessStart();
    // The origin is moved back to the process start, so the time before this call is counted. With
    // the clock at 100 and 0.3 s since the start, it is 99.7; a negative answer counts as 0.
    stats_ = std::make_unique<FrameStats>(NowSeconds() - std::max(sinceStart, 0.0));
  }
  if (!MakePlatform(error)) return false;
  EndPhase(platform_->hasGraphics() ? "window" : "platform");
  Platform& platform = *platform_;
  platform.SetTargetFrameRate(60);
  platform.SetDeveloperMode(options_.dev);
  // Seeded before assets and scene are loaded, so random numbers drawn during either already
  // follow the seed.
  if (options_.seed) Random::InitState(*options_.seed);

  assets_ = std::make_unique<AssetDatabase>(AssetsDirOf(options_));
  AddEngineLoaders(*assets_);
  // The loaders, the required start scene and the caller's own setup must all be in place before
  // LoadAll runs.
  assets_->RequireTree(startScene_);
  if (assetSetup_) assetSetup_(*assets_);
  if (!assets_->LoadAll()) {
    error = assets_->ErrorReport() + "the assets have faults; not starting";
    return false;
  }
  EndPhase("assets");
  ReturnFreedHeap();  // the asset files' parsed text is gone

  world_ = std::make_unique<World>();
  world_->SetAssets(assets_.get());
  input_ = std::make_unique<InputSystem>(&platform);
  world_->AddSystem(input_.get());
  if (platform.hasGraphics()) {
#ifdef __EMSCRIPTEN__
    programBinaries_ = std::make_unique<ProgramBinaries>("");  // WebGL has no program binaries
#else
    programBinaries_ = std::make_unique<ProgramBinaries>(platform.DataDir() + "/program-cache");
#endif
    renderer_ = std::make_unique<Renderer>();
    if (!renderer_->Init(error, programBinaries_.get())) {
      error = "cannot start the renderer: " + error;
      return false;
    }
    renderer_->SetViewport(platform.drawableSize());
    world_->AddSystem(renderer_.get());
    uiPass_ = std::make_unique<UiRenderPass>(programBinaries_.get());
    renderer_->AddPostPass(uiPass_.get());
    screen_ = std::make_unique<ScreenRedraw>(*world_);
    EndPhase("renderer");
  }

  audio_ = std::make_unique<AudioSystem>(*world_);

  // Copied once by hand, so the clock is right even if no pause event ever comes.
  world_->clock().applicationPaused = platform.paused();
  platform.applicationPause.Add([this](bool paused) {
    world_->clock().applicationPaused = paused;
    world_->BroadcastApplicationPause(paused);
  });
  platform.userGesture.Add([this] {
    // Looked up at call time: the device is opened only after the first frame, and is dropped
    // again if opening fails.
    if (audioDevice_) audioDevice_->Resume();
  });
  platform.drawableResized.Add([this](glm::ivec2 size) {
    if (renderer_) renderer_->SetViewport(size);
    if (screen_) screen_->Invalidate();
  });

  LoadStartScene();
  // Raised after the start scene has been instantiated, so listeners can work with its objects.
  started.Raise(*world_, *assets_, platform);
  EndPhase("scene");
  return true;
}

void AppRunner::StartDeferredWork() {
  // Set first, so that Frame calls this once whichever way it returns.
  deferredStarted_ = true;
  const bool wantsSound = platform_->hasGraphics() && options_.screenshot.empty();
  if (wantsSound) {
    const double openedFrom = NowSeconds();
    audioDevice_ = std::make_unique<AudioDevice>();
    std::string audioError;
    if (audioDevice_->Open(audioError)) {
      Log::Info("Sound: " + audioDevice_->description());
      audio_->SetOutput(audioDevice_.get());
    } else {
      // One short line for a machine without sound; the details for whoever asks for them.
      Log::Warning("No sound device; playing without sound");
      Log::Info("No sound: " + audioError);
      audioDevice_.reset();
    }
    if (stats_) stats_->AddPhase("audio_device", (NowSeconds() - openedFrom) * 1000.0);
  }
  // Without a device nothing is ever heard: clips stay unmade until something asks for them.
  std::vector<std::shared_ptr<const AudioClip>> clips;
#ifndef __EMSCRIPTEN__  // a page has no threads to spare: there clips are made on first use
  if (audioDevice_)
    for (auto& clip : assets_->ResourcesOfType<AudioClip>())
      if (!clip->ready()) clips.push_back(clip);
#endif
  if (clips.empty()) {
    deferredDone_ = true;
    return;
  }
  // Short sounds first: they are the ones a tap may ask for at once.
  std::sort(clips.begin(), clips.end(), [](const auto& a, const auto& b) { return a->frames() < b->frames(); });
  // Switched off before the thread starts and on again only after it is joined, so the mixer's
  // on-demand rendering does not overlap with the worker's Prepare calls.
  audio_->mixer().SetRenderClipsOnDemand(false);
  // The lambda owns the list of shared pointers, which keeps the clips alive for as long as the
  // thread works on them.
  clipWorker_ = std::thread([this, clips = std::move(clips)] {
    const double from = NowSeconds();
    for (const auto& clip : clips) {
      // Checked between clips, so a stop still waits for the clip in progress.
      if (stopClips_.load()) break;
      clip->Prepare();
    }
    // Stored before the done flag, so whoever sees that flag set also reads the final time. A run
    // of 0.25 s is stored as 250000 and reported as 250 ms.
    clipMicros_.store(int64_t((NowSeconds() - from) * 1e6));
    clipsDone_.store(true);
  });
}

void AppRunner::CheckDeferredWork() {
  // Polled once a frame. The join below is reached only after the worker's last store, so it
  // hardly blocks.
  if (deferredDone_ || !clipsDone_.load()) return;
  clipWorker_.join();
  audio_->mixer().SetRenderClipsOnDemand(true);
  if (stats_) stats_->AddPhase("audio_clips_worker", double(clipMicros_.load()) / 1000.0);
  deferredDone_ = true;
}

void AppRunner::StopClipWorker() {
  // Not joinable when no worker was started, or when CheckDeferredWork has already joined it.
  if (!clipWorker_.joinable()) return;
  stopClips_.store(true);
  clipWorker_.join();
}

void AppRunner::LoadStartScene() {
  // A missing scene is only a warning: Start goes on and still succeeds.
  if (GameObject* scene = assets_->Template(startScene_)) {
    world_->Instantiate(*scene);
    return;
  }
  Log::Warning("no scene \"" + startScene_ + "\" under " + assets_->root() + "; starting with an empty scene");
}

float AppRunner::NextFrameTime() {
  if (fixedFrameTime_) return kFixedFrameTime;
  const double now = NowSeconds();
  // A negative lastFrameStart_ means there is no frame to measure from, so the fixed time stands
  // in. After ten minutes minimized the next step is kFixedFrameTime, not 600 s.
  const double dt = lastFrameStart_ < 0 ? kFixedFrameTime : now - lastFrameStart_;
  lastFrameStart_ = now;
  return static_cast<float>(dt);
}

bool AppRunner::Frame() {
  Platform& platform = *platform_;
  if (!platform.PumpEvents()) return false;
  if (platform.minimized() && !fixedFrameTime_) {
    // Nothing is shown: wait for the window to come back, and do not count the time away.
    platform.WaitForEvents(100);
    lastFrameStart_ = -1;
    if (stats_) stats_->SkipInterval();
    return true;
  }

  if (stats_) {
    // Taken just before the first frame, so the CPU time spent in Start lies before the baseline.
    if (stats_->frames() == 0) stats_->SetCpuBaseline(ReadProcessCpu());
    stats_->FrameStarted(NowSeconds());
  }
  // Must come before TakeDrawRequest, so that a frame with new events is drawn at once, not one
  // frame later.
  if (screen_ && platform.eventsArrived()) screen_->Invalidate();
  // Without a ScreenRedraw every frame counts as drawn. Otherwise undrawn frames still step the
  // world and count in framesRun_, but not in framesDrawn_.
  const bool draw = !screen_ || screen_->TakeDrawRequest();
  // Set before Step, because the renderer runs as one of the world's systems.
  if (renderer_) renderer_->SetDrawing(draw);

  if (draw) platform.BeginDraw();
  world_->Step(NextFrameTime());
  ++framesRun_;
  HandleDeveloperKeys();
  // A limit of 0 means no limit. With frames at 3, the third call brings framesRun_ to 3 and
  // returns false after finishing its frame.
  const bool last = stopRequested_ || (options_.frames > 0 && framesRun_ >= options_.frames);
  if (last && draw && !options_.screenshot.empty() && renderer_) {
    // Before the swap, while the back buffer still holds this frame.
    capturedPixels_ = renderer_->ReadPixels();
    capturedWidth_ = renderer_->viewport().x;
    capturedHeight_ = renderer_->viewport().y;
  }
  if (draw) {
    platform.Present();
    ++framesDrawn_;
  }

  if (!deferredStarted_) {
    EndPhase("first_frame");
    ReturnFreedHeap();  // and the driver's first compiles
    if (stats_) stats_->FirstFramePresented(NowSeconds());
    StartDeferredWork();
  } else {
    CheckDeferredWork();
  }
  // Waits for the deferred work too, so sound setup and clip preparation count towards the time
  // until interactive.
  if (stats_ && deferredDone_ && !stats_->interactive()) stats_->Interactive(NowSeconds());
  RefreshOverlay();
  if (!fixedFrameTime_) platform.WaitForNextFrame();
  return !last;
}

void AppRunner::HandleDeveloperKeys() {
  if (!options_.dev) return;
  if (Input::GetKeyDown(Key::F3)) {
    if (!overlay_) overlay_ = std::make_unique<StatsOverlay>();
    overlay_->Toggle(*world_);
    // Makes the next RefreshOverlay, later in this same frame, fill in the text without waiting
    // out the interval.
    overlayRefreshAt_ = 0;
  }
  if (Input::GetKeyDown(Key::F2)) {
    // The picture stops as a pause screen would stop it: game clock at 0, screen held.
    frozen_ = !frozen_;
    Clock& clock = world_->clock();
    if (frozen_) {
      // Kept so that the second press restores the game's own speed: a scale of 0.5 goes to 0 and
      // back to 0.5, not to 1.
      timeScaleBeforeFreeze_ = clock.timeScale;
      clock.timeScale = 0;
    } else {
      clock.timeScale = timeScaleBeforeFreeze_;
    }
    if (screen_) frozen_ ? screen_->Hold() : screen_->Release();
  }
}

void AppRunner::RefreshOverlay() {
  if (!overlay_ || !overlay_->visible() || !stats_) return;
  const double now = NowSeconds();
  if (now < overlayRefreshAt_) return;
  // Refreshed at 10.0, the text next changes at the first frame from 10.5 on.
  overlayRefreshAt_ = now + kOverlayRefreshSeconds;
  overlay_->SetText(FormatStatsLine(stats_->TakeRecent(now, ReadProcessCpu(), ReadPeakRssBytes()), '\n'));
  // The new text comes without any input event, so a redraw has to be asked for.
  if (screen_) screen_->Invalidate();
}

void AppRunner::PrintStats() {
  if (!options_.stats || !stats_) return;
  const FrameStatsSummary s = stats_->Summary(NowSeconds(), ReadProcessCpu(), ReadPeakRssBytes());
  std::printf("%s\n", FormatStatsLine(s).c_str());
  std::fflush(stdout);
}

bool AppRunner::Finish(std::string& error) {
  if (options_.screenshot.empty()) return true;
  // Empty when the last frame was not drawn, when there is no renderer, or when PumpEvents ended
  // the loop before a last frame was reached.
  if (capturedPixels_.empty()) {
    error = "no frame was rendered for " + options_.screenshot;
    return false;
  }
  if (!WritePng(options_.screenshot, capturedWidth_, capturedHeight_, capturedPixels_, error)) return false;
  std::printf("skyswarm: saved %dx%d frame %lld to %s\n", capturedWidth_, capturedHeight_,
              static_cast<long long>(framesRun_), options_.screenshot.c_str());
  return true;
}

}  // namespace sky
