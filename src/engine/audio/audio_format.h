#pragma once

namespace sky {

// Every clip and the mix share one format: interleaved stereo float frames at 48 kHz.
inline constexpr int kAudioSampleRate = 48000;
inline constexpr int kAudioChannels = 2;

}  // namespace sky
