#pragma once
#include <optional>
#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/platform.h"

namespace sky {

// No window and no GL: a world stepped on this platform has no renderer. Input comes from a
// script fed through the same Input calls as real events; the clock, the language and the
// focus are whatever the test says.
class HeadlessPlatform final : public Platform {
 public:
  enum class PointerAction { Down, Move, Up };

  // `dataDir` empty: a temporary folder, made on first use and removed with the platform.
  explicit HeadlessPlatform(std::string dataDir = "");
  ~HeadlessPlatform() override;

  bool hasGraphics() const override { return false; }
  bool PumpEvents() override { return !quitRequested_; }
  void FeedFrameInput(int64_t frame) override;
  glm::ivec2 drawableSize() const override { return size_; }

  const std::string& DataDir() override;
  int64_t UtcNowTicks() const override;
  std::string DeviceLanguage() const override { return language_; }
  struct Vibration {
    int milliseconds;
    int amplitude;
    bool operator==(const Vibration&) const = default;
  };
  // The latest kVibrationsKept vibrations, oldest first: a long headless run vibrates on every
  // crash and hit, and a record of all of them would grow without end.
  static constexpr size_t kVibrationsKept = 64;
  void Vibrate(int milliseconds, int amplitude) override;
  bool HasVibrator() override { return true; }
  bool OpenUrl(const std::string& url) override {
    openedUrls_.push_back(url);
    return true;
  }

  // Script: the pointer event happens just before frame `frame` computes its touches (the
  // World's first Step is frame 1). Nothing scripted for a frame means a held finger stays.
  void AddScriptedTouch(int64_t frame, PointerAction action, glm::vec2 pixelsYUp, int fingerId = 0);
  void AddScriptedKey(int64_t frame, Key key, bool down);

  // Test controls.
  void SetUtcNowTicks(int64_t ticks) { utcNow_ = ticks; }
  void AdvanceUtcTicks(int64_t ticks);
  void SetDeviceLanguage(std::string code) { language_ = std::move(code); }
  void SetScreenSize(glm::ivec2 pixels);
  void SimulateFocus(bool focused) { SetFocused(focused); }
  void SimulateMinimized(bool minimized) { SetMinimized(minimized); }
  void RequestQuit() { quitRequested_ = true; }

  const std::vector<Vibration>& vibrations() const { return vibrations_; }
  void ClearVibrations() { vibrations_.clear(); }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

 private:
  struct ScriptedEvent {
    int64_t frame;
    bool isKey;
    PointerAction action;
    int fingerId;
    glm::vec2 position;
    Key key;
    bool keyDown;
  };

  std::string dataDir_;
  bool ownsDataDir_ = false;
  std::optional<int64_t> utcNow_;  // empty: the system clock
  std::string language_ = "en";
  glm::ivec2 size_{540, 960};
  bool quitRequested_ = false;
  std::vector<ScriptedEvent> script_;
  std::vector<Vibration> vibrations_;
  std::vector<std::string> openedUrls_;
};

}  // namespace sky
