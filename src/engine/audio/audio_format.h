#pragma once

namespace sky {

// Every clip and the mix share one layout: interleaved stereo frames at 48 kHz (float in the
// mix, 16-bit in a clip).
inline constexpr int kAudioSampleRate = 48000;
inline constexpr int kAudioChannels = 2;

}  // namespace sky
