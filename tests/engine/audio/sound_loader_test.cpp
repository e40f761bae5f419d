/*
 * Feeds JSON sound descriptions to AudioClipLoader and judges the clips by their samples: sign
 * changes give the pitch, and peaks over a stretch of time tell sound from silence. LoadSound runs
 * the loader on text held in memory and returns its faults; Clip goes through it, turns each fault
 * into a test failure and fetches the stored resource. Tests with bad input call LoadSound
 * directly and check that nothing was stored. The shipped sound files take the same way as the
 * inline ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/music_notes.h"
#include "engine/audio/pcm16.h"
#include "support/test_world.h"

namespace sky::test {
namespace {

class SoundLoaderTest : public TestWorld {
 protected:
  // Runs the loader as if `text` were assets/<id>.json.
  std::vector<AssetError> LoadSound(const std::string& id, const std::string& text) {
    // The context reports into this list through a pointer, so the list is declared first and
    // outlives it.
    std::vector<AssetError> errors;
    LoadContext ctx("assets/" + id + ".json", &errors);
    ctx.resolver = assets.get();
    // The text has to be well-formed JSON: parse throws otherwise, before the loader can report
    // anything.
    AudioClipLoader().Load(*assets, id, nlohmann::json::parse(text), ctx);
    return errors;
  }
  const AudioClip* Clip(const std::string& text, const std::string& id = "audio/test") {
    auto errors = LoadSound(id, text);
    // The test runs on after these failures, and the result may be null, so callers check it
    // before use.
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    return assets->Resource<AudioClip>(id);
  }
};

// Sign changes of the left channel over [from, to) seconds.
int Crossings(const AudioClip& c, float from, float to) {
  int n = 0;
  // Starts one sample late so that the sample before it still lies in the range. A zero counts as
  // positive, so silence gives no crossings.
  for (int i = int(from * kAudioSampleRate) + 1; i < int(to * kAudioSampleRate); ++i)
    if ((c.samples()[size_t(i - 1) * 2] < 0) != (c.samples()[size_t(i) * 2] < 0)) ++n;
  return n;
}

// The clip's level at sample `i` (frames interleave left, right).
float Level(const AudioClip& c, size_t i) { return DecodePcm16(c.samples()[i]); }

float Peak(const AudioClip& c) {
  float p = 0;
  for (int16_t s : c.samples()) p = std::max(p, std::fabs(DecodePcm16(s)));
  return p;
}

TEST_F(SoundLoaderTest, MalformedDescriptionsAreRefusedWithTheFileAndTheJsonPointer) {
  struct Case {
    const char* name;
    const char* json;
    const char* error;
  };
  // Tokens count from 1, so "H4:2" in "C4 H4:2" is token 2. The endless loop has 20 beats at one
  // per minute, which makes 1200 s.
  const Case cases[] = {
      {"misspelt waveform", R"({"layers": [{"waveform": "sqare"}]})",
       "/layers/0/waveform: unknown Waveform \"sqare\" (expected one of sine, square, saw, triangle, noise)"},
      {"sustain above full", R"({"layers": [{"envelope": {"sustain": 1.5}}]})",
       "/layers/0/envelope/sustain: expected a number from 0 to 1, got 1.5"},
      {"no layers", R"({"volume": 0.5})", "/: missing field \"layers\" (a list)"},
      {"empty layers", R"({"layers": []})", "/layers: a sound needs at least one layer"},
      {"misspelt key", R"({"layers": [{"frequncy": 200}]})", "/layers/0/frequncy: unknown field \"frequncy\" for SoundLayer"},
      {"tone without pitch", R"({"layers": [{"frequency": 0}]})",
       "/layers/0/frequency: expected a number above 0 up to 20000, got 0"},
      {"text for a number", R"({"layers": [{"duration": "short"}]})", "/layers/0/duration: expected a number, got \"short\""},
      {"unknown kind", R"({"kind": "song", "layers": []})", "/kind: expected \"sound\" or \"music\", got \"song\""},
      {"bad note", R"({"kind": "music", "voices": [{"notes": "C4 H4:2"}]})",
       "/voices/0/notes: token 2 \"H4:2\": expected a note name with octave (\"C4\", \"F#3\", \"Bb2\"), \"x\" or \"-\""},
      {"hit on a tonal voice", R"({"kind": "music", "voices": [{"notes": "x"}]})",
       "/voices/0/notes: token 1 \"x\": \"x\" is a hit of a noise voice; this voice needs note names"},
      {"note without length", R"({"kind": "music", "voices": [{"notes": "C4:"}]})",
       "/voices/0/notes: token 1 \"C4:\": expected a length in beats above 0 after ':'"},
      {"stopped tempo", R"({"kind": "music", "tempo": 0, "voices": [{"notes": "C4"}]})",
       "/tempo: expected a number above 0 up to 1000, got 0"},
      {"endless loop", R"({"kind": "music", "tempo": 1, "voices": [{"notes": "C4:20"}]})",
       "/: the loop lasts 1200 s, longer than 600 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto errors = LoadSound("audio/broken", c.json);
    ASSERT_FALSE(errors.empty());
    // Compares only as much of the first fault as the case spells out; a message may go on, for
    // instance with the list of known fields.
    EXPECT_EQ(errors[0].ToString().substr(0, std::string("assets/audio/broken.json ").size() + std::strlen(c.error)),
              std::string("assets/audio/broken.json ") + c.error);
    EXPECT_EQ(assets->Resource<AudioClip>("audio/broken"), nullptr) << "a faulty sound is refused";
  }
}

TEST_F(SoundLoaderTest, ToneHasItsPitchLengthAndFadesInAndOut) {
  const AudioClip* c = Clip(R"({"layers": [{"waveform": "sine", "frequency": 440, "duration": 0.5,
    "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.1}}]})");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->name, "test");
  // The release comes on top of the duration: 0.5 s + 0.1 s.
  EXPECT_NEAR(c->length(), 0.6f, 0.001f);
  // A sine changes sign twice per cycle, so 440 Hz over 0.4 s gives about 352 crossings. The range
  // starts after the attack and ends before the release.
  EXPECT_NEAR(Crossings(*c, 0.1f, 0.5f), 2 * 440 * 0.4f, 3);
  EXPECT_LE(Peak(*c), 1.0f);
  EXPECT_LT(std::fabs(Level(*c, 0)), 0.01f);
  // The last two samples are the left and right of the last frame, so this index is its left one.
  EXPECT_LT(std::fabs(Level(*c, c->samples().size() - 2)), 0.01f) << "no click at the end";
}

TEST_F(SoundLoaderTest, PitchSweepsFromFrequencyToFrequencyEnd) {
  const AudioClip* c = Clip(R"({"layers": [{"waveform": "square", "frequency": 800, "frequencyEnd": 200, "duration": 1,
    "envelope": {"sustain": 1}}]})");
  ASSERT_NE(c, nullptr);
  // Exponential: the pitch at 0.1 s over the pitch at 0.9 s is 4^0.8 (a linear sweep gives 2.85).
  const int early = Crossings(*c, 0.05f, 0.15f), late = Crossings(*c, 0.85f, 0.95f);
  // At 0.1 s the pitch is 800 * 4^-0.1, about 696 Hz, or 139 crossings in the 0.1 s window; at 0.9
  // s it is about 230 Hz, or 46. Their ratio is near 4^0.8 = 3.03.
  EXPECT_NEAR(float(early) / float(late), std::pow(4.0f, 0.8f), 0.08f);
}

TEST_F(SoundLoaderTest, LayersStartAtTheirDelayAndNoiseIsTheSameOnEveryLoad) {
  const char* text = R"({"layers": [{"waveform": "noise", "frequency": 0, "duration": 0.05},
                                    {"waveform": "noise", "frequency": 0, "duration": 0.05, "delay": 0.2}]})";
  const AudioClip* a = Clip(text, "audio/a");
  ASSERT_NE(a, nullptr);
  // A copy, because the next load under the same id may replace the clip.
  const std::vector<int16_t> first(a->samples().begin(), a->samples().end());
  a = Clip(text, "audio/a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(std::vector<int16_t>(a->samples().begin(), a->samples().end()), first);
  float gap = 0;
  // Looks between the layers: the first must have died away by 0.12 s and the second starts at 0.2
  // s. The silence has to be exact, not just quiet.
  for (int i = int(0.12f * kAudioSampleRate); i < int(0.2f * kAudioSampleRate); ++i)
    gap = std::max(gap, std::fabs(Level(*a, size_t(i) * 2)));
  EXPECT_EQ(gap, 0.0f);
  EXPECT_GT(Peak(*a), 0.1f);
}

TEST_F(SoundLoaderTest, MusicRendersOneLoopWhoseTailsWrapToTheStart) {
  // A beat lasts 0.5 s, so A4 on the fourth beat sounds from 1.5 s to the loop's end at 2 s. Its
  // 0.2 s release then falls on the first 0.2 s of the loop.
  const AudioClip* c = Clip(R"({"kind": "music", "tempo": 120, "lengthBeats": 4,
    "voices": [{"waveform": "triangle", "notes": "- - - A4", "gate": 1, "envelope": {"sustain": 1, "release": 0.2}}]})");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->loopable);
  // Has to come before the first call of samples(), which makes the clip; the frame count below
  // needs no samples.
  EXPECT_FALSE(c->ready()) << "synthesised on first use, not at load";
  EXPECT_EQ(c->frames(), 2 * kAudioSampleRate);  // 4 beats at 120 per minute
  float head = 0, rest = 0;
  for (int i = 0; i < int(0.1f * kAudioSampleRate); ++i) head = std::max(head, std::fabs(Level(*c, size_t(i) * 2)));
  // From 0.3 s to 1.4 s lies between the end of the wrapped release and the start of the note, so
  // it must be fully silent.
  for (int i = int(0.3f * kAudioSampleRate); i < int(1.4f * kAudioSampleRate); ++i)
    rest = std::max(rest, std::fabs(Level(*c, size_t(i) * 2)));
  EXPECT_GT(head, 0.05f) << "the last note's release sounds at the loop's start";
  EXPECT_EQ(rest, 0.0f);
}

TEST(NoteFrequencyTest, NamesMapToEqualTemperament) {
  struct Case {
    const char* name;
    float hz;
  };
  // Each semitone is a factor of 2^(1/12) from A4 = 440 Hz: C4 lies nine below, 440 * 2^(-9/12) =
  // 261.626. The octave goes with the letter, so Cb4 is the same pitch as B3.
  const Case cases[] = {{"A4", 440.0f}, {"A3", 220.0f}, {"C4", 261.626f}, {"C#4", 277.183f},
                        {"Db4", 277.183f}, {"B3", 246.942f}, {"Cb4", 246.942f}, {"E2", 82.407f}};
  for (const Case& c : cases) EXPECT_NEAR(NoteFrequency(c.name), c.hz, 0.01f) << c.name;
  // A name that cannot be read gives 0: no octave, a letter outside A to G, lower case, or a digit
  // too many.
  for (const char* bad : {"", "A", "H4", "A#", "a4", "A44"}) EXPECT_EQ(NoteFrequency(bad), 0.0f) << bad;
}

// The shipped sound set: each loads without a fault, makes sound and stays within range.
TEST_F(SoundLoaderTest, ShippedSoundsLoadAndAreAudible) {
  const std::string dir = std::string(SKYSWARM_SOURCE_ASSETS) + "/audio";
  // Only the names in this list are checked, so a new file in the folder needs an entry here.
  const char* expected[] = {"shot_gun", "shot_spread", "shot_missile", "shot_bomb", "shot_blade", "shot_shield",
                            "shot_area", "explosion", "hit", "coin", "click", "level_up", "game_over", "victory", "music_loop"};
  for (const char* name : expected) {
    SCOPED_TRACE(name);
    std::ifstream in(dir + "/" + name + ".json");
    ASSERT_TRUE(in) << "missing assets/audio/" << name << ".json";
    std::stringstream text;
    text << in.rdbuf();
    const AudioClip* c = Clip(text.str(), std::string("audio/") + name);
    ASSERT_NE(c, nullptr);
    // Guards against a sound that loads without a fault but can hardly be heard.
    EXPECT_GT(Peak(*c), 0.2f);
    EXPECT_LE(Peak(*c), 1.0f);
    for (int16_t s : c->samples()) ASSERT_TRUE(std::isfinite(DecodePcm16(s)));
  }
}

}  // namespace
}  // namespace sky::test
