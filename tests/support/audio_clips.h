#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace sky::test {

// A clip `seconds` long holding one steady level on both channels.
inline std::shared_ptr<AudioClip> LevelClip(const std::string& name, float seconds, float level = 0.1f) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->samples.assign(size_t(seconds * kAudioSampleRate) * kAudioChannels, level);
  return c;
}

}  // namespace sky::test
