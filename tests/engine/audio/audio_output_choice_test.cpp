/*
 * Checks the decision whether SDL's audio drivers are worth trying, which is made from environment
 * variables and files. ChooseAudioOutput sees the machine through AudioSurroundings, so a table
 * can describe whole machines with a fake built from two maps. A second test runs the system
 * implementation on a temporary folder. The last one opens a real AudioDevice with the user's
 * surroundings hidden and checks that ALSA's settings were never read; it depends on the state of
 * the process and skips where that state would spoil the answer.
 */
#include "engine/audio/audio_output_choice.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "support/scoped_env.h"

namespace sky::test {
namespace {

// A machine made of a few variables and files; folders are whatever the files sit in.
class FakeSurroundings final : public AudioSurroundings {
 public:
  std::map<std::string, std::string> env;
  std::map<std::string, std::string> files;  // path to content

  // A variable that is not set reads as empty, the same as one set to nothing.
  std::string Env(const std::string& name) const override {
    const auto it = env.find(name);
    return it == env.end() ? "" : it->second;
  }
  // True for a file and for each folder above it. The added slash keeps to whole names:
  // "/dev/snd/timer" makes "/dev/snd" exist, but not "/dev/sn".
  bool Exists(const std::string& path) const override {
    for (const auto& [file, text] : files)
      if (file == path || file.rfind(path + "/", 0) == 0) return true;
    return false;
  }
  std::vector<std::string> List(const std::string& folder) const override {
    // A set, because several files in one subfolder would otherwise name that subfolder several
    // times; it also sorts the names.
    std::set<std::string> names;
    for (const auto& [file, text] : files)
      if (file.rfind(folder + "/", 0) == 0) {
        // Cuts the path down to the entry directly in the folder: under "/etc/pulse", the file
        // "/etc/pulse/client.conf.d/50-box.conf" gives "client.conf.d".
        const std::string rest = file.substr(folder.size() + 1);
        names.insert(rest.substr(0, rest.find('/')));
      }
    return {names.begin(), names.end()};
  }
  std::string Read(const std::string& path) const override {
    const auto it = files.find(path);
    return it == files.end() ? "" : it->second;
  }
};

// Debian's shipped client settings: every line commented out.
const char* kShippedPulseSettings = "; default-server =\n; autospawn = yes\n";

TEST(AudioOutputChoice, TriesSdlsDriversWheneverAnythingCouldMakeSound) {
  struct Case {
    const char* machine;
    std::map<std::string, std::string> env;
    std::map<std::string, std::string> files;
    bool tries;
    const char* reason;  // part of the reason
  };
  const std::map<std::string, std::string> session = {{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"HOME", "/home/a"},
                                                      {"PATH", "/usr/bin:/bin"}};
  // insert keeps keys that are already there, so a row's own variable wins over the session's.
  auto with = [&](std::map<std::string, std::string> extra) {
    extra.insert(session.begin(), session.end());
    return extra;
  };
  // Several rows differ from a neighbour by one detail. An ALSA node ending in c records and one
  // ending in p plays, so pcmC0D0c alone is not enough. DISPLAY ":99" names no host, while
  // "localhost:10.0" does. Settings behind a semicolon name no server, but the uncommented
  // default-server line does. The PulseAudio program is found through PATH, which in the session
  // holds /usr/bin.
  const Case cases[] = {
      {"a container with nothing", {}, {}, false, "no sound server, sound device or SDL_AUDIODRIVER"},
      {"a login session with no sound at all", session,
       {{"/etc/pulse/client.conf", kShippedPulseSettings}, {"/dev/snd/timer", ""}, {"/home/a/.bashrc", ""}},
       false, "no sound server"},
      {"the user's own driver", with({{"SDL_AUDIODRIVER", "dummy"}}), {}, true, "SDL_AUDIODRIVER=dummy"},
      {"a driver list", {{"SDL_AUDIODRIVER", "pipewire,alsa"}}, {}, true, "SDL_AUDIODRIVER=pipewire,alsa"},
      {"a PipeWire desktop", session, {{"/run/user/1000/pipewire-0", ""}}, true, "PipeWire socket /run/user/1000/pipewire-0"},
      {"a PipeWire remote", {{"PIPEWIRE_REMOTE", "pipewire-1"}}, {}, true, "PIPEWIRE_REMOTE"},
      {"a PulseAudio desktop", session, {{"/run/user/1000/pulse/native", ""}}, true, "PulseAudio socket /run/user/1000/pulse/native"},
      {"a system-wide PulseAudio", {}, {{"/var/run/pulse/native", ""}}, true, "/var/run/pulse/native"},
      {"PulseAudio without a runtime folder", {{"HOME", "/home/a"}},
       {{"/home/a/.config/pulse/0123abcd-runtime/native", ""}}, true, "/home/a/.config/pulse/0123abcd-runtime/native"},
      {"a server given by variable", {{"PULSE_SERVER", "tcp:box"}}, {}, true, "PULSE_SERVER"},
      {"a server given in settings", {},
       {{"/etc/pulse/client.conf", kShippedPulseSettings}, {"/etc/pulse/client.conf.d/50-box.conf", " default-server = tcp:box\n"}},
       true, "/etc/pulse/client.conf.d/50-box.conf"},
      {"a PulseAudio that starts on demand", session, {{"/usr/bin/pulseaudio", ""}}, true, "/usr/bin/pulseaudio"},
      {"a local display", with({{"DISPLAY", ":99"}}), {}, false, "no sound server"},
      {"a display forwarded by ssh", {{"DISPLAY", "localhost:10.0"}}, {}, true, "DISPLAY=localhost:10.0"},
      {"a sound card with only a microphone", {}, {{"/dev/snd/pcmC0D0c", ""}, {"/dev/snd/controlC0", ""}}, false, "no sound"},
      {"an ALSA-only machine", {}, {{"/dev/snd/pcmC0D0c", ""}, {"/dev/snd/pcmC1D3p", ""}}, true, "ALSA device /dev/snd/pcmC1D3p"},
      {"ALSA settings of the user's", session, {{"/home/a/.asoundrc", ""}}, true, "/home/a/.asoundrc"},
      {"an OSS device", {}, {{"/dev/dsp", ""}}, true, "/dev/dsp"},
      {"a JACK server", {}, {{"/dev/shm/jack-1000-0", ""}}, true, "JACK server"},
  };
  for (const Case& c : cases) {
    FakeSurroundings seen;
    seen.env = c.env;
    seen.files = c.files;
    const AudioOutputChoice choice = ChooseAudioOutput(seen);
    EXPECT_EQ(choice.tryDrivers, c.tries) << c.machine;
    // Only a part of the reason is compared; a row passes if its text occurs anywhere in it.
    EXPECT_NE(choice.reason.find(c.reason), std::string::npos) << c.machine << ": " << choice.reason;
  }
}

TEST(AudioOutputChoice, TheSystemViewReadsFoldersAndFiles) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "skyswarm_audio_choice_test";
  // The folder's name is fixed, so files of an earlier run are cleared first; a stray one would
  // show up in List.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "snd");
  std::ofstream(root / "snd" / "pcmC0D0p") << "x";
  const SystemAudioSurroundings seen;
  EXPECT_EQ(seen.List((root / "snd").string()), std::vector<std::string>{"pcmC0D0p"});
  EXPECT_EQ(seen.Read((root / "snd" / "pcmC0D0p").string()), "x");
  EXPECT_TRUE(seen.Exists((root / "snd").string()));
  // A path that does not exist gives empty results and no exception.
  EXPECT_TRUE(seen.List((root / "none").string()).empty());
  EXPECT_EQ(seen.Read((root / "none").string()), "");
  EXPECT_FALSE(seen.Exists((root / "none").string()));
  std::filesystem::remove_all(root);
}

// ALSA's settings tree, read the first time any ALSA device is looked for (and kept).
bool AlsaSettingsRead() {
  // RTLD_NOLOAD returns a handle only if the library is already in the process, so asking does not
  // load it and change the answer.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (!alsa) return false;
  // snd_config is itself a pointer variable and dlsym returns its address, hence the second
  // dereference: it stays null until the settings are read.
  void* const* tree = static_cast<void* const*>(dlsym(alsa, "snd_config"));
  const bool read = tree && *tree;
  // A successful dlopen counts as one more use even with RTLD_NOLOAD, and this gives it back.
  dlclose(alsa);
  return read;
}

// SDL's drivers only fail after they have set up their libraries, which keep what they read.
TEST(AudioOutputChoice, AMachineWithoutSoundTriesNoDriver) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "skyswarm_audio_choice_empty";
  std::filesystem::create_directories(empty);
  // An empty folder as home, runtime folder and PATH hides the user's sockets, settings and a
  // pulseaudio program. System paths such as /dev/snd stay visible, hence the first skip below.
  ScopedEnv driver("SDL_AUDIODRIVER", nullptr), runtime("XDG_RUNTIME_DIR", empty.c_str()),
      home("HOME", empty.c_str()), config("XDG_CONFIG_HOME", nullptr), path("PATH", empty.c_str()),
      pulse("PULSE_SERVER", nullptr), audiodev("AUDIODEV", nullptr);
  if (ChooseAudioOutput(SystemAudioSurroundings()).tryDrivers) GTEST_SKIP() << "this machine has sound";
  // The settings tree stays in memory once read, so the last check could not tell this Open from
  // an earlier use.
  if (AlsaSettingsRead()) GTEST_SKIP() << "an earlier test in this process used ALSA";
  AudioDevice device;
  std::string error;
  EXPECT_FALSE(device.Open(error));
  EXPECT_NE(error.find("no audio driver was tried"), std::string::npos) << error;
  EXPECT_FALSE(AlsaSettingsRead());
}

}  // namespace
}  // namespace sky::test
