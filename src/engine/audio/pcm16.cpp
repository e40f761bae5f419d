/*
 * Converts a whole clip of float levels to 16-bit samples, one for one.
 */
#include "engine/audio/pcm16.h"

namespace sky {

std::vector<int16_t> EncodePcm16(const std::vector<float>& levels) {
  std::vector<int16_t> samples(levels.size());
  for (size_t i = 0; i < levels.size(); ++i) samples[i] = EncodePcm16(levels[i]);
  return samples;
}

}  // namespace sky
