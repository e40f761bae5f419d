/*
 * Moves a voice through its clip, either adding samples to a stereo block or only shifting the
 * read head. Both paths keep a fractional position in clip frames and stop or wrap at the clip's
 * end. A negative pitch counts as 0, so the head stands still.
 */
#include "engine/audio/audio_voice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/pcm16.h"

namespace sky {

void AudioVoice::MixInto(float* out, int frames, float pitch, float gain) {
  if (!playing || !clip || frames <= 0) return;
  const int clipFrames = clip->frames();
  if (clipFrames == 0) {
    playing = false;
    return;
  }
  const int16_t* s = clip->samples().data();
  const double step = std::max(0.0f, pitch);
  // A first block starts at its full gain; later ones ramp. From 0.2 to 0.6 over 4 frames the
  // gains are 0.3, 0.4, 0.5 and 0.6.
  const float from = lastGain < 0.0f ? gain : lastGain;
  const float gainStep = (gain - from) / float(frames);
  lastGain = gain;
  for (int n = 0; n < frames; ++n) {
    if (position >= clipFrames) {
      if (!loop) {
        playing = false;
        return;
      }
      // Takes off whole lengths at once, as a high pitch can overshoot by several: 250 in a
      // 100-frame clip becomes 50.
      position -= clipFrames * double(int(position / clipFrames));
    }
    const int i = int(position);
    const float frac = float(position - i);
    // The frame after the last is the first for a loop, silence otherwise.
    const int j = i + 1 < clipFrames ? i + 1 : (loop ? 0 : -1);
    // Interpolated in steps; the step's size is folded into the gain.
    const float l0 = s[i * 2], r0 = s[i * 2 + 1];
    const float l1 = j >= 0 ? s[j * 2] : 0.0f, r1 = j >= 0 ? s[j * 2 + 1] : 0.0f;
    const float g = (from + gainStep * float(n + 1)) * kPcm16Step;
    out[n * 2] += (l0 + (l1 - l0) * frac) * g;
    out[n * 2 + 1] += (r0 + (r1 - r0) * frac) * g;
    position += step;
  }
  if (!loop && position >= clipFrames) playing = false;
}

void AudioVoice::Advance(int frames, float pitch) {
  if (!playing || !clip || frames <= 0) return;
  const int clipFrames = clip->frames();
  if (clipFrames == 0) {
    playing = false;
    return;
  }
  position += double(frames) * double(std::max(0.0f, pitch));
  if (position < clipFrames) return;
  if (!loop) playing = false;
  else position = std::fmod(position, double(clipFrames));
}

}  // namespace sky
