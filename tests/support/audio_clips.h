#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace sky::test {

// A clip `seconds` long holding one steady level on both channels.
inline std::shared_ptr<AudioClip> LevelClip(const std::string& name, float seconds, float level = 0.1f) {
  return std::make_shared<AudioClip>(name, std::vector<float>(size_t(seconds * kAudioSampleRate) * kAudioChannels, level));
}

}  // namespace sky::test
