/*
 * Sends a table of edge-case levels through an AudioClip and one AudioVoice, checking the 16-bit
 * samples in between and the levels that come out. Each case fills one stereo frame, its level on
 * the left and the negated level on the right, so rounding and clamping are tested for both signs
 * at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/pcm16.h"

namespace sky::test {
namespace {

// A render's float levels become 16-bit samples once; a voice reads them back as levels.
TEST(ClipSamplesTest, RenderIsRoundedClampedAtFullScaleAndReadBackExactly) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float level;
    int16_t sample;
    float heard;  // what a voice at unit gain adds to the mix
  };
  // One step is 1/32767, so 1 - 0.2 steps is 32766.8 and rounds to 32767. The range is symmetric:
  // the lowest sample is -32767, not -32768.
  const Case cases[] = {
      {"silence", 0.0f, 0, 0.0f},
      {"negative zero", -0.0f, 0, 0.0f},
      {"below half a step", 0.4f * kPcm16Step, 0, 0.0f},
      {"rounds down", 100.4f * kPcm16Step, 100, 100 * kPcm16Step},
      {"rounds up", 100.6f * kPcm16Step, 101, 101 * kPcm16Step},
      {"rounds up below zero", -100.6f * kPcm16Step, -101, -101 * kPcm16Step},
      {"full scale", 1.0f, 32767, 1.0f},
      {"past full scale", 1.5f, 32767, 1.0f},
      {"just under full scale", 1.0f - 0.2f * kPcm16Step, 32767, 1.0f},
      {"negative full scale", -1.0f, -32767, -1.0f},
      {"past negative full scale", -1.5f, -32767, -1.0f},
      {"infinite", inf, 32767, 1.0f},
      {"negative infinite", -inf, -32767, -1.0f},
      {"not a number", std::numeric_limits<float>::quiet_NaN(), 0, 0.0f},
  };
  std::vector<float> levels;
  for (const Case& c : cases) levels.insert(levels.end(), {c.level, -c.level});
  const int frames = int(std::size(cases));
  // The lambda reads levels by reference when the clip is synthesised, so the vector must stay
  // alive and unchanged until then.
  AudioClip clip("edges", frames, false,
                 [&levels](std::span<float> out) { std::copy(levels.begin(), levels.end(), out.begin()); });

  AudioVoice voice;
  voice.clip = &clip;
  voice.playing = true;
  // Starts at zero because MixInto adds to what is there.
  std::vector<float> out(levels.size(), 0.0f);
  voice.MixInto(out.data(), frames, 1.0f, 1.0f);

  ASSERT_EQ(clip.samples().size(), levels.size());
  for (int i = 0; i < frames; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    // Negating a NaN gives a NaN again, so both channels expect the same 0.
    const bool nan = std::isnan(c.level);
    EXPECT_EQ(clip.samples()[size_t(i) * 2], c.sample);
    EXPECT_EQ(clip.samples()[size_t(i) * 2 + 1], nan ? c.sample : int16_t(-c.sample)) << "the right channel, negated";
    EXPECT_EQ(out[size_t(i) * 2], c.heard);
    EXPECT_EQ(out[size_t(i) * 2 + 1], nan ? c.heard : -c.heard);
  }
}

}  // namespace
}  // namespace sky::test
