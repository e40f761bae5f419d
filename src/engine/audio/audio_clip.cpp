/*
 * Fills a clip's samples either at construction or on first use, when call_once lets one thread
 * render while others wait.
 */
#include "engine/audio/audio_clip.h"

namespace sky {

// An incomplete last frame is cut off: five levels give two frames, made of the first four.
AudioClip::AudioClip(std::string clipName, const std::vector<float>& levels, bool isLoopable)
    : name(std::move(clipName)),
      loopable(isLoopable),
      frames_(int(levels.size() / kAudioChannels)),
      samples_(std::span<const float>(levels).first(size_t(frames_) * kAudioChannels)) {}

AudioClip::AudioClip(std::string clipName, int64_t frameCount, bool isLoopable, Renderer render)
    : name(std::move(clipName)), loopable(isLoopable), frames_(int(frameCount)), render_(std::move(render)) {
  ready_.store(!render_, std::memory_order_release);
}

void AudioClip::Prepare() const {
  if (ready()) return;
  std::call_once(rendered_, [this] {
    // The render fills exactly the length promised before it.
    samples_ = Pcm16Samples::Rendered(size_t(frames_) * kAudioChannels, render_);
    render_ = nullptr;
    // Stored last, with release order, so a thread that sees ready() true also sees the finished
    // samples.
    ready_.store(true, std::memory_order_release);
  });
}

std::span<const int16_t> AudioClip::samples() const {
  Prepare();
  return samples_.view();
}

}  // namespace sky
