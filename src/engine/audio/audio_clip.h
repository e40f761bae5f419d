#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_format.h"

namespace sky {

// A sound ready to play: interleaved stereo frames at kAudioSampleRate. Clips are made at load
// from the descriptions in assets/audio/ and shared, read-only, by every source.
class AudioClip {
 public:
  static constexpr const char* kResourceKind = "audio clip";

  std::string name;            // the file's name: "shot" for assets/audio/shot.json
  std::vector<float> samples;  // left, right, left, right ...
  bool loopable = false;       // rendered so that its end runs into its start (music loops)

  int frames() const { return int(samples.size() / kAudioChannels); }
  float length() const { return float(frames()) / float(kAudioSampleRate); }
  int frequency() const { return kAudioSampleRate; }
  int channels() const { return kAudioChannels; }
};

}  // namespace sky
