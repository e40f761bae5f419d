#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/input.h"

namespace sky {

// The program's command line.
struct Options {
  enum class WindowMode { Windowed, Fullscreen };

  bool help = false;
  bool version = false;
  bool checkAssets = false;
  bool headless = false;
  bool dev = false;   // developer keys
  bool demo = false;  // the renderer's demo scene instead of the run
  bool autoplay = false;  // a bot plays the run until it is won or lost
  int runs = 1;           // with --headless --autoplay: runs played one after the other
  int level = 0;          // the level index played
  WindowMode windowMode = WindowMode::Windowed;
  glm::ivec2 windowSize{540, 960};
  std::string dataDir;     // empty: the platform's per-app folder (headless: a temporary one)
  std::string assetsDir;   // empty: the shipped assets
  std::string screenshot;  // PNG written after the last frame
  int frames = 0;          // frames to run before exiting; 0 runs until the window closes
  std::optional<int> seed; // fixes the run's random seed (and the global generator's)
  int ambiance = -1;       // --dev: the visual theme to force (index in the game's cycle); -1: the level's
  bool ambianceFire = false;  // with its fire variant
  // Developer keys pressed at given frames (--press L@60,T@1), for scripted runs and screenshots.
  struct KeyPress {
    int64_t frame = 0;
    Key key = Key::Count;
  };
  std::vector<KeyPress> presses;
  bool stats = false;      // print the frame and start-up figures at exit
  int msaa = kMsaaByRenderer;  // multisampling samples: 0, 2, 4 or 8

  static constexpr int kMsaaByRenderer = -1;  // on for hardware drivers, off under a software one
};

struct OptionsResult {
  Options options;
  std::string error;  // empty when the command line is sound
  bool ok() const { return error.empty(); }
};

// Exit status for a command line that cannot be used.
constexpr int kUsageExitStatus = 2;

// The assets folder to load: --assets, or the shipped assets when it was not given.
std::string AssetsDirOf(const Options& options);

OptionsResult ParseOptions(const std::vector<std::string>& args);  // args without the program name
OptionsResult ParseOptions(int argc, char** argv);
const char* UsageText();

}  // namespace sky
