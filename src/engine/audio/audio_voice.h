#pragma once

namespace sky {

class AudioClip;

// A clip being played: its read head and loop flag. The gain used for the previous block is
// kept so that changes ramp over the next block instead of clicking.
struct AudioVoice {
  const AudioClip* clip = nullptr;
  double position = 0.0;  // frames into the clip
  float volumeScale = 1.0f;
  bool loop = false;
  bool playing = false;
  float lastGain = -1.0f;  // below 0: no previous block

  // Adds `frames` frames of the clip read at `pitch` (linear interpolation) to `out`
  // (interleaved float stereo), ramping from the last gain to `gain`. Stops at the end of a
  // non-looping clip.
  void MixInto(float* out, int frames, float pitch, float gain);
  // Moves the read head as MixInto would, without reading the clip (nobody listens).
  void Advance(int frames, float pitch);
};

}  // namespace sky
