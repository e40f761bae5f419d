/*
 * Stands in for a device: it plays scripted touches and keys into Input and records the vibrations
 * and links the game asks for. FeedFrameInput only queues events in Input, so it must run before
 * Input::BeginFrame of the same frame. The data folder is either given by the caller or made by
 * the first DataDir call.
 */
#include "engine/platform/headless_platform.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/utc_clock.h"

namespace sky {

HeadlessPlatform::HeadlessPlatform(std::string dataDir) : dataDir_(std::move(dataDir)) {
  vibrations_.reserve(kVibrationsKept);
  if (!dataDir_.empty()) {
    std::string error;
    if (!MakeDataFolder(dataDir_, error)) Log::Error(error);
  }
}

HeadlessPlatform::~HeadlessPlatform() {
  // Only a folder made by mkdtemp is owned, so a caller's folder or the shared temporary folder is
  // never deleted. The error code overload keeps a failed removal from throwing in a destructor.
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

const std::string& HeadlessPlatform::DataDir() {
  if (dataDir_.empty()) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // mkdtemp writes the final name over the X's, hence a writable string.
    std::string pattern = (base / "skyswarm-data-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) {
      dataDir_ = made;
      ownsDataDir_ = true;
    } else {
      Log::Error("cannot create a temporary data folder in '" + base.string() + "'");
      dataDir_ = base.string();
    }
  }
  return dataDir_;
}

int64_t HeadlessPlatform::UtcNowTicks() const { return utcNow_ ? *utcNow_ : SystemUtcNowTicks(); }

// Pins the clock even if it was following the system until now.
void HeadlessPlatform::AdvanceUtcTicks(int64_t ticks) { utcNow_ = UtcNowTicks() + ticks; }

void HeadlessPlatform::SetScreenSize(glm::ivec2 pixels) {
  size_ = pixels;
  NotifyResized(pixels);
}

void HeadlessPlatform::AddScriptedTouch(int64_t frame, PointerAction action, glm::vec2 pixelsYUp, int fingerId) {
  script_.push_back({frame, false, action, fingerId, pixelsYUp, Key::Count, false});
}

void HeadlessPlatform::AddScriptedKey(int64_t frame, Key key, bool down) {
  script_.push_back({frame, true, PointerAction::Down, 0, glm::vec2(0), key, down});
}

void HeadlessPlatform::Vibrate(int milliseconds, int amplitude) {
  if (vibrations_.size() == kVibrationsKept) vibrations_.erase(vibrations_.begin());
  vibrations_.push_back({milliseconds, amplitude});
}

void HeadlessPlatform::FeedFrameInput(int64_t frame) {
  // The whole script is scanned each time, so events may be added in any frame order; those of one
  // frame run in the order added.
  for (const ScriptedEvent& e : script_) {
    if (e.frame != frame) continue;
    if (e.isKey) {
      e.keyDown ? Input::KeyDown(e.key) : Input::KeyUp(e.key);
      continue;
    }
    switch (e.action) {
      case PointerAction::Down: Input::PointerDown(e.fingerId, e.position); break;
      case PointerAction::Move: Input::PointerMove(e.fingerId, e.position); break;
      case PointerAction::Up: Input::PointerUp(e.fingerId, e.position); break;
    }
  }
}

}  // namespace sky
