#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/audio_format.h"
#include "engine/audio/sound_description.h"

namespace sky {

// One note of a tone: its pitch at the start and at the end of its sweep (0: no sweep) and
// how long it is held before its release.
struct ToneNote {
  float frequency = 440.0f;
  float frequencyEnd = 0.0f;
  float duration = 0.1f;
};

// Frames a note occupies: held duration plus release.
int64_t ToneFrames(const SoundTone& tone, float duration);

// Adds a note of `tone` to `out` (interleaved stereo) from frame `start` on. With `wrap`, what
// runs past the end continues at the start (loops); otherwise it is cut.
void RenderTone(const SoundTone& tone, const ToneNote& note, int64_t start, std::span<float> out, bool wrap,
                uint32_t seed);

// Samples of validated descriptions (see ValidateSound / ValidateMusic), interleaved stereo;
// `name` seeds the noise. The frame counts are known without rendering: `samples` holds
// SoundFrames / MusicFrames frames, zeroed, and the render adds into it.
int64_t SoundFrames(const SoundDescription& sound);
int64_t MusicFrames(const MusicDescription& music);
void SynthesizeSound(const SoundDescription& sound, const std::string& name, std::span<float> samples);
void SynthesizeMusic(const MusicDescription& music, const std::string& name, std::span<float> samples);

}  // namespace sky
