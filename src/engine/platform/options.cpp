/*
 * Turns the command line into an Options value or a single error message. ParseOptions walks the
 * arguments once, storing each value in its branch, and goes on only while r.ok() holds. Rules
 * between options, and the frame counts filled in when left out, are handled after the walk, so
 * the order of the options does not matter to them. When an option with a value is repeated the
 * last one wins, except that --press adds its items to the earlier ones.
 */
#include "engine/platform/options.h"

#include <algorithm>
#include <charconv>

namespace sky {
namespace {

// These limits hold for each side of --size separately.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;
constexpr int kMaxRuns = 100000;
constexpr int kMaxLevel = 1000000;
// A bot's run without --frames still ends: after an hour of game time at the latest.
constexpr int kAutoplayFrames = 60 * 60 * 60;

// Takes the text only if all of it is one decimal int: "12x", " 12", "+12" and numbers too large
// for an int fail. "-5" passes, so callers check the range themselves.
bool ParseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseSize(const std::string& text, glm::ivec2& out) {
  // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
  // not a number.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
  if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) return false;
  // Written only once both sides have passed, so a bad size leaves `out` as it was.
  out = {w, h};
  return true;
}

// "L@60,T@1": developer keys by letter, each at a frame from 1.
bool ParsePresses(const std::string& text, std::vector<Options::KeyPress>& out) {
  static const std::pair<char, Key> kKeys[] = {{'R', Key::R}, {'Q', Key::Q}, {'U', Key::U}, {'L', Key::L},
                                               {'P', Key::P}, {'D', Key::D}, {'M', Key::M}, {'A', Key::A},
                                               {'F', Key::F}, {'T', Key::T}, {'B', Key::B}};
  size_t start = 0;
  // The <= matters: after "T@1," start equals the size, and one more round sees an empty item and
  // refuses it. Without a trailing comma, start ends one past the size and the loop stops. Empty
  // text is refused in the first round.
  while (start <= text.size()) {
    // With no comma left, find gives npos, the largest size_t, and min turns that into the end of
    // the text.
    const size_t end = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, end - start);
    // The shortest item is a letter, the @ and one digit.
    if (item.size() < 3 || item[1] != '@') return false;
    Options::KeyPress press;
    for (const auto& [letter, key] : kKeys)
      if (item[0] == letter) press.key = key;
    int frame = 0;
    // Key::Count is not a real key; here it refuses an item whose letter gave none.
    if (press.key == Key::Count || !ParseInt(item.substr(2), frame) || frame <= 0) return false;
    press.frame = frame;
    out.push_back(press);
    start = end + 1;
  }
  return !out.empty();
}

}  // namespace

// Nothing ties this text to the parser: a new option, default or limit has to be changed both here
// and in ParseOptions.
const char* UsageText() {
  return "Usage: skyswarm [options]\n"
         "Plays a run of the first level; the plane wanders until the first touch starts it.\n"
         "Press and drag to steer; F11 or Alt+Enter toggles full screen; Ctrl+Q quits.\n"
         "  --help               show this help and exit\n"
         "  --version            show the version and exit\n"
         "  --windowed           play in a window (the default)\n"
         "  --fullscreen         play full screen (F11 or Alt+Enter toggles)\n"
         "  --size WxH           window size in pixels (default 540x960)\n"
         "  --headless           run without a window, at 1/60 s per frame (needs --frames or --autoplay)\n"
         "  --frames N           run N frames, then exit\n"
         "  --screenshot FILE    render --frames N frames (default 1) at 1/60 s each, save them as a PNG, exit\n"
         "  --data-dir DIR       keep saves in DIR instead of the per-user data folder\n"
         "  --assets DIR         load the authored data from DIR (default: the shipped assets)\n"
         "  --check-assets       load every asset, list every fault, exit non-zero on any\n"
         "  --seed S             fix the run's random seed (a whole number), for repeatable runs\n"
         "  --dev                add the developer keys: R restart, Q quit the run, U next level, L level-up,\n"
         "                       M sound on/off, A next visual theme, F its fire variant, T practice targets,\n"
         "                       B the countdown ends now (the boss comes)\n"
         "  --autoplay           a bot plays the run (it steers at the nearest enemy and takes the first item\n"
         "                       of each level-up), prints one result line when the run is won or lost and\n"
         "                       exits; --frames stays an upper bound (without a window it may be left out)\n"
         "  --runs N             with --headless --autoplay: play N runs, seeds S, S+1, ... (S: --seed), one\n"
         "                       result line each, then a summary line\n"
         "  --level N            play level N (0 is the first) instead of the first\n"
         "  --ambiance N[f]      with --dev: force visual theme N (0, 1, ...), with its fire variant after an f\n"
         "  --press KEY@N,...    with --dev: press developer keys at given frames (e.g. T@1,L@60)\n"
         "  --demo               show the renderer's demo scene instead of the run\n"
         "  --msaa N             multisampling: 0, 2, 4 or 8 samples (default 4 on hardware, 0 on a software driver)\n"
         "  --stats              at exit, print frame times, CPU per frame, peak memory and start-up times\n";
}

std::string AssetsDirOf(const Options& options) {
  // A folder from --assets wins over both defaults. The macro is set at build time; without it the
  // relative "assets" is looked up from the working directory.
  if (!options.assetsDir.empty()) return options.assetsDir;
#ifdef SKYSWARM_SOURCE_ASSETS
  return SKYSWARM_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

OptionsResult ParseOptions(const std::vector<std::string>& args) {
  OptionsResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size() && r.ok(); ++i) {
    const std::string& a = args[i];
    // Options taking a value read it here; a missing one is an error.
    auto value = [&](std::string& out) {
      // The next argument is taken whatever it looks like: "--frames --dev" reads "--dev" as the
      // count and fails as a number. Moving `i` on keeps the value from being parsed as an option
      // afterwards.
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--check-assets") {
      o.checkAssets = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--runs") {
      // The pattern of most value options: value() comes first, and when it fails the && skips the
      // rest, so its "needs a value" message is not overwritten by this one.
      if (value(v) && (!ParseInt(v, o.runs) || o.runs < 1 || o.runs > kMaxRuns))
        r.error = "--runs expects a number of runs from 1 to " + std::to_string(kMaxRuns) + ", got '" + v + "'";
    } else if (a == "--level") {
      if (value(v) && (!ParseInt(v, o.level) || o.level < 0 || o.level > kMaxLevel))
        r.error = "--level expects a level number from 0 to " + std::to_string(kMaxLevel) + ", got '" + v + "'";
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--windowed") {
      o.windowMode = Options::WindowMode::Windowed;
    } else if (a == "--fullscreen") {
      o.windowMode = Options::WindowMode::Fullscreen;
    } else if (a == "--size") {
      if (value(v) && !ParseSize(v, o.windowSize))
        r.error = "--size expects WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinWindowSide) + " to " +
                  std::to_string(kMaxWindowSide) + " (e.g. 540x960), got '" + v + "'";
    } else if (a == "--frames") {
      if (value(v) && (!ParseInt(v, o.frames) || o.frames <= 0))
        r.error = "--frames expects a whole number of frames above 0, got '" + v + "'";
    } else if (a == "--seed") {
      int seed = 0;
      // Any int is accepted, negative ones too.
      if (value(v) && !ParseInt(v, seed))
        r.error = "--seed expects a whole number, got '" + v + "'";
      else
        o.seed = seed;
    } else if (a == "--data-dir") {
      if (value(o.dataDir) && o.dataDir.empty()) r.error = "--data-dir needs a folder";
    } else if (a == "--assets") {
      // AssetsDirOf reads an empty string as "not given", so an explicitly empty folder is an
      // error instead of quietly meaning the default.
      if (value(o.assetsDir) && o.assetsDir.empty()) r.error = "--assets needs a folder";
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--msaa") {
      // The list also refuses negative numbers, which ChooseMsaaSamples would take as a choice by
      // renderer.
      if (value(v) && (!ParseInt(v, o.msaa) || (o.msaa != 0 && o.msaa != 2 && o.msaa != 4 && o.msaa != 8)))
        r.error = "--msaa expects 0, 2, 4 or 8 samples, got '" + v + "'";
    } else if (a == "--ambiance") {
      if (value(v)) {
        // "3f" sets the fire variant and leaves "3" to parse as theme 3; a lone "f" leaves nothing
        // and fails. Because `v` loses its f, the message quotes args[i], which value() has
        // already moved on to.
        o.ambianceFire = !v.empty() && v.back() == 'f';
        if (o.ambianceFire) v.pop_back();
        if (!ParseInt(v, o.ambiance) || o.ambiance < 0 || o.ambiance > 99)
          r.error = "--ambiance expects a theme number from 0 to 99, with f after it for its fire variant, got '" +
                    args[i] + "'";
      }
    } else if (a == "--press") {
      if (value(v) && !ParsePresses(v, o.presses))
        r.error = "--press expects KEY@FRAME items separated by commas, a key among R, Q, U, L, P, D, M, A, F, T, B and a frame "
                  "from 1 (e.g. T@1,L@60), got '" + v + "'";
    } else if (a == "--screenshot") {
      if (value(o.screenshot) && o.screenshot.empty()) r.error = "--screenshot needs a file name";
    } else {
      r.error = "unknown option '" + a + "'";
    }
  }
  // These three skip the checks below, so "--headless --help" works without --frames.
  if (!r.ok() || o.help || o.version || o.checkAssets) return r;

  // At most one branch of this chain acts, so the order counts: the refusals come first, then the
  // two that fill in a missing frame count. --screenshot alone gets 1 frame. The last branch is
  // reached only with --autoplay, as --headless without frames or a bot was refused above, and
  // gives 60 * 60 * 60 = 216000 frames. A bot in a window keeps 0 frames.
  if (!o.presses.empty() && !o.dev)
    r.error = "--press needs --dev (the developer keys)";
  else if (o.ambiance >= 0 && !o.dev)
    r.error = "--ambiance is a developer option: it needs --dev";
  else if (o.headless && !o.screenshot.empty())
    r.error = "--screenshot needs a window and cannot be combined with --headless";
  else if (o.runs > 1 && !(o.autoplay && o.headless))
    r.error = "--runs needs --headless --autoplay (each run ends by itself)";
  else if (o.headless && o.frames == 0 && !o.autoplay)
    r.error = "--headless needs --frames N (there is no window to close)";
  else if (!o.screenshot.empty() && o.frames == 0)
    o.frames = 1;
  else if (o.headless && o.frames == 0)
    o.frames = kAutoplayFrames;
  return r;
}

OptionsResult ParseOptions(int argc, char** argv) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is the program's name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseOptions(args);
}

}  // namespace sky
