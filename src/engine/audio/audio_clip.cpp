#include "engine/audio/audio_clip.h"

#include "engine/audio/pcm16.h"

namespace sky {

AudioClip::AudioClip(std::string clipName, std::vector<float> samples, bool isLoopable)
    : name(std::move(clipName)),
      loopable(isLoopable),
      frames_(int(samples.size() / kAudioChannels)),
      samples_(EncodePcm16(samples)) {}

AudioClip::AudioClip(std::string clipName, int64_t frameCount, bool isLoopable, Renderer render)
    : name(std::move(clipName)), loopable(isLoopable), frames_(int(frameCount)), render_(std::move(render)) {
  ready_.store(!render_, std::memory_order_release);
}

void AudioClip::Prepare() const {
  if (ready()) return;
  std::call_once(rendered_, [this] {
    {
      // The float render lives only for this block, so it and the 16-bit copy overlap briefly.
      std::vector<float> levels = render_();
      // The length was promised before the render: hold to it whatever the render made.
      levels.resize(size_t(frames_) * kAudioChannels, 0.0f);
      samples_ = EncodePcm16(levels);
    }
    render_ = nullptr;
    ready_.store(true, std::memory_order_release);
  });
}

const std::vector<int16_t>& AudioClip::samples() const {
  Prepare();
  return samples_;
}

}  // namespace sky
