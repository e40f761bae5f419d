#pragma once
#include <string>
#include <vector>

namespace sky {

// What the program can see of a machine's sound without a sound library: environment variables
// and files. SDL's drivers set their libraries up just to look (ALSA reads its whole settings
// tree, PulseAudio starts a client), and what that touches stays for the run (about 1.5 MB where
// no output exists), so this look comes first.
class AudioSurroundings {
 public:
  virtual ~AudioSurroundings() = default;
  // The variable's value; empty when unset.
  virtual std::string Env(const std::string& name) const = 0;
  virtual bool Exists(const std::string& path) const = 0;
  // The names in a folder; none when it is missing.
  virtual std::vector<std::string> List(const std::string& folder) const = 0;
  // The whole file; empty when it cannot be read.
  virtual std::string Read(const std::string& path) const = 0;
};

// The environment and files of this machine, through plain system calls.
class SystemAudioSurroundings final : public AudioSurroundings {
 public:
  std::string Env(const std::string& name) const override;
  bool Exists(const std::string& path) const override;
  std::vector<std::string> List(const std::string& folder) const override;
  std::string Read(const std::string& path) const override;
};

struct AudioOutputChoice {
  bool tryDrivers = false;  // let SDL pick its driver as it always does
  std::string reason;       // the first thing seen that could make sound (or that nothing was)
};

// Whether any output could exist: a driver the user named, a sound server's socket or settings,
// a sound server that would start on demand, or a sound device node or ALSA settings. Any one of
// them leaves SDL's own choice untouched; only a machine showing none of them skips SDL's audio.
// It errs towards trying: a stale socket still counts.
AudioOutputChoice ChooseAudioOutput(const AudioSurroundings& seen);

}  // namespace sky
