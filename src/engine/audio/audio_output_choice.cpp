/*
 * Looks for signs that sound output could exist, using only environment variables and files.
 * ChooseAudioOutput puts four questions to a Look: a driver named by the user, PipeWire,
 * PulseAudio, then devices and other settings. Each answers with a readable reason or an empty
 * string, and the first answer that is not empty becomes the result. The machine is seen only
 * through AudioSurroundings, so another implementation can stand in for the real one.
 */
#include "engine/audio/audio_output_choice.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sky {

std::string SystemAudioSurroundings::Env(const std::string& name) const {
  const char* value = std::getenv(name.c_str());
  // getenv gives null for an unset variable, and a std::string must not be built from null. Unset
  // and empty look the same to callers.
  return value ? value : "";
}

bool SystemAudioSurroundings::Exists(const std::string& path) const {
  // stat follows links, so a dangling link counts as missing, while sockets and device nodes count
  // like plain files.
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

std::vector<std::string> SystemAudioSurroundings::List(const std::string& folder) const {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    // These two entries would make an empty folder look filled, and Devices takes any name in
    // /etc/alsa/conf.d as a sign of sound.
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

std::string SystemAudioSurroundings::Read(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool EndsWith(const std::string& text, const std::string& suffix) {
  // The size test comes first because the unsigned subtraction would wrap for a text shorter than
  // the suffix.
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  // The length counts both ends: for " ab " first is 1 and the last match is 2, giving 2 - 1 + 1 =
  // 2.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A PulseAudio client settings file that names a server ("default-server = tcp:box").
bool NamesPulseServer(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    line = Trim(line);
    // A commented-out server line does not count.
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    // The key must match whole and have a value: "default-server = tcp:box" counts,
    // "default-server =" does not.
    if (Trim(line.substr(0, equals)) == "default-server" && !Trim(line.substr(equals + 1)).empty()) return true;
  }
  return false;
}

// One rule at a time; each returns what it saw, or empty.
class Look {
 public:
  explicit Look(const AudioSurroundings& seen) : seen_(seen) {}

  std::string UserDriver() const {
    const std::string driver = seen_.Env("SDL_AUDIODRIVER");
    return driver.empty() ? "" : "SDL_AUDIODRIVER=" + driver;
  }

  std::string PipeWire() const {
    if (!seen_.Env("PIPEWIRE_REMOTE").empty()) return "PIPEWIRE_REMOTE is set";
    // In leaves the path empty when its variable is unset, and the loop skips empty paths.
    for (const std::string& socket : {In(seen_.Env("PIPEWIRE_RUNTIME_DIR"), "pipewire-0"),
                                      In(seen_.Env("XDG_RUNTIME_DIR"), "pipewire-0"),
                                      std::string("/run/pipewire/pipewire-0")})
      if (!socket.empty() && seen_.Exists(socket)) return "PipeWire socket " + socket;
    return "";
  }

  std::string Pulse() const {
    for (const char* name : {"PULSE_SERVER", "PULSE_RUNTIME_PATH", "PULSE_CLIENTCONFIG"})
      if (!seen_.Env(name).empty()) return std::string(name) + " is set";
    const std::string config = ConfigHome();
    std::vector<std::string> sockets = {In(seen_.Env("XDG_RUNTIME_DIR"), "pulse/native"), "/run/pulse/native",
                                        "/var/run/pulse/native"};
    // Without a runtime folder the server keeps its socket under the user's settings.
    for (const std::string& dir : {In(config, "pulse"), In(seen_.Env("HOME"), ".pulse")})
      if (!dir.empty())
        for (const std::string& name : seen_.List(dir))
          if (EndsWith(name, "-runtime")) sockets.push_back(dir + "/" + name + "/native");
    for (const std::string& socket : sockets)
      if (!socket.empty() && seen_.Exists(socket)) return "PulseAudio socket " + socket;
    std::vector<std::string> settings = {"/etc/pulse/client.conf", In(config, "pulse/client.conf")};
    for (const std::string& name : seen_.List("/etc/pulse/client.conf.d"))
      settings.push_back("/etc/pulse/client.conf.d/" + name);
    for (const std::string& file : settings)
      if (!file.empty() && NamesPulseServer(seen_.Read(file))) return "PulseAudio server named in " + file;
    // A display on another machine (ssh's "localhost:10.0") may publish that machine's server in
    // its root window, where PulseAudio clients look too; a local one names a socket seen above.
    const std::string display = seen_.Env("DISPLAY");
    // The last colon parts the host from the display number. ":0" has it at index 0 and "unix:0"
    // means this machine, so neither counts; "localhost:10.0" has it at index 9 and does.
    const auto colon = display.rfind(':');
    if (colon != std::string::npos && colon > 0 && display.compare(0, colon, "unix") != 0)
      return "a display on another machine (DISPLAY=" + display + ") may name a PulseAudio server";
    // A client starts the server itself when none runs, so an installed one counts.
    for (const std::string& dir : PathDirs())
      if (seen_.Exists(dir + "/pulseaudio")) return "PulseAudio server " + dir + "/pulseaudio (starts on demand)";
    return "";
  }

  std::string Devices() const {
    // ALSA ends playback nodes in p and capture nodes in c, as in pcmC0D0p and pcmC0D0c, so a
    // microphone alone does not count.
    for (const std::string& name : seen_.List("/dev/snd"))
      if (StartsWith(name, "pcmC") && EndsWith(name, "p")) return "ALSA device /dev/snd/" + name;
    for (const char* name : {"AUDIODEV", "ALSA_CONFIG_PATH", "AUDIODEVICE", "SDL_PATH_DSP", "JACK_DEFAULT_SERVER"})
      if (!seen_.Env(name).empty()) return std::string(name) + " is set";
    const std::string home = seen_.Env("HOME");
    for (const std::string& file : {std::string("/etc/asound.conf"), In(home, ".asoundrc"),
                                    In(ConfigHome(), "alsa/asoundrc"), std::string("/dev/dsp"),
                                    std::string("/dev/sound/dsp"), std::string("/tmp/sndio")})
      if (!file.empty() && seen_.Exists(file)) return "sound settings or device " + file;
    if (!seen_.List("/etc/alsa/conf.d").empty()) return "ALSA settings in /etc/alsa/conf.d";
    for (const std::string& name : seen_.List("/dev/shm"))
      if (StartsWith(name, "jack")) return "JACK server /dev/shm/" + name;
    return "";
  }

 private:
  static std::string In(const std::string& dir, const std::string& name) {
    // An empty folder stays empty; joined as is, it would give a path at the root such as
    // /pulse/native.
    return dir.empty() ? "" : dir + "/" + name;
  }

  std::string ConfigHome() const {
    const std::string config = seen_.Env("XDG_CONFIG_HOME");
    // Falls back to .config under HOME, and is empty when HOME is unset too.
    return config.empty() ? In(seen_.Env("HOME"), ".config") : config;
  }

  std::vector<std::string> PathDirs() const {
    std::string path = seen_.Env("PATH");
    if (path.empty()) path = "/usr/local/bin:/usr/bin:/bin";
    std::vector<std::string> dirs;
    std::istringstream parts(path);
    // Splits at colons and drops empty entries, which would otherwise be tested as /pulseaudio at
    // the root.
    for (std::string dir; std::getline(parts, dir, ':');)
      if (!dir.empty()) dirs.push_back(dir);
    return dirs;
  }

  // Borrowed: the surroundings must outlive the Look.
  const AudioSurroundings& seen_;
};

}  // namespace

AudioOutputChoice ChooseAudioOutput(const AudioSurroundings& seen) {
  const Look look(seen);
  // The list is built before the loop starts, so all four looks run each time; their order decides
  // only which reason is reported.
  for (const std::string& found : {look.UserDriver(), look.PipeWire(), look.Pulse(), look.Devices()})
    if (!found.empty()) return {true, found};
  return {false, "no sound server, sound device or SDL_AUDIODRIVER in sight"};
}

}  // namespace sky
