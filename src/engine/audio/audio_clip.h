#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/audio/pcm16_samples.h"

namespace sky {

// A sound ready to play: interleaved stereo frames at kAudioSampleRate, shared read-only by
// every source. Samples are held as 16-bit (see pcm16.h); renders and callers hand in float
// levels, which are converted once. Clips described in assets/audio/ are synthesised when first
// needed rather than at load: the first caller of samples() or Prepare() renders them, on
// whichever thread it runs, and any other caller meanwhile waits for that render. Their length
// is known from the start.
class AudioClip {
 public:
  static constexpr const char* kResourceKind = "audio clip";
  // Adds the clip's float levels into the zeroed span, sized to its frames.
  using Renderer = Pcm16Samples::Render;

  AudioClip() = default;
  // A clip of these levels (left, right, left, right ...), ready at once.
  AudioClip(std::string clipName, const std::vector<float>& levels, bool isLoopable = false);
  // A clip of `frameCount` frames that `render` makes on first use.
  AudioClip(std::string clipName, int64_t frameCount, bool isLoopable, Renderer render);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  std::string name;       // the file's name: "shot" for assets/audio/shot.json
  bool loopable = false;  // rendered so that its end runs into its start (music loops)

  // The 16-bit samples, rendered first if they are not yet; DecodePcm16 reads one as a level.
  std::span<const int16_t> samples() const;
  // Renders the samples now unless they are ready (a worker thread warms clips up this way).
  void Prepare() const;
  // Without waiting: the samples are there.
  bool ready() const { return ready_.load(std::memory_order_acquire); }

  int frames() const { return frames_; }
  float length() const { return float(frames()) / float(kAudioSampleRate); }
  int frequency() const { return kAudioSampleRate; }
  int channels() const { return kAudioChannels; }

 private:
  int frames_ = 0;
  mutable Renderer render_;
  mutable Pcm16Samples samples_;
  mutable std::once_flag rendered_;
  mutable std::atomic<bool> ready_{true};
};

}  // namespace sky
