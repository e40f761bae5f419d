/*
 * Runs ParseOptions on argument lists, given without the program name, and checks the
 * OptionsResult: the filled-in options when ok() holds, otherwise the error text. One test covers
 * the scripted key presses, one the accepted command lines with their defaults, and one the
 * refused command lines. Error messages are compared whole, so a change of wording in the parser
 * has to be made here as well.
 */
#include "engine/platform/options.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

using Args = std::vector<std::string>;

// The list is split at commas into KEY@FRAME pairs, kept in the order given, with frames counted
// from 1. A key may come more than once, as L does at 60 and 61.
TEST(ProgramOptions, ScriptedDeveloperKeys) {
  const OptionsResult r = ParseOptions(Args{"--dev", "--press", "T@1,L@60,L@61"});
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.options.presses.size(), 3u);
  EXPECT_EQ(r.options.presses[0].key, Key::T);
  EXPECT_EQ(r.options.presses[0].frame, 1);
  EXPECT_EQ(r.options.presses[2].key, Key::L);
  EXPECT_EQ(r.options.presses[2].frame, 61);
  // Each entry breaks one part: frame 0, a key that is not offered, no @, an empty item after the
  // last comma, a negative frame, no key.
  for (const char* bad : {"T@0", "X@5", "T5", "T@1,", "L@-3", "@4"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseOptions(Args{"--dev", "--press", bad}).ok());
  }
  EXPECT_EQ(ParseOptions(Args{"--press", "T@1"}).error, "--press needs --dev (the developer keys)");
}

TEST(ProgramOptions, SoundCommandLines) {
  {
    const OptionsResult r = ParseOptions(Args{});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.windowSize, glm::ivec2(540, 960));
    EXPECT_EQ(r.options.windowMode, Options::WindowMode::Windowed);
    // 0 stands for no count given; --frames itself refuses 0, so the two cannot be confused.
    EXPECT_EQ(r.options.frames, 0);
    // The seed is an optional because negative numbers are valid seeds too, which leaves no handy
    // number to mean unset.
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_FALSE(r.options.dev) << "no developer keys";
    EXPECT_FALSE(r.options.demo) << "the run, not the demo scene";
  }
  {
    const OptionsResult r = ParseOptions(Args{"--demo"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.demo);
  }
  {
    const OptionsResult r = ParseOptions(Args{"--size", "720x1280", "--fullscreen", "--dev", "--data-dir", "/tmp/d",
                                              "--assets", "/tmp/a"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.windowSize, glm::ivec2(720, 1280));
    EXPECT_EQ(r.options.windowMode, Options::WindowMode::Fullscreen);
    EXPECT_TRUE(r.options.dev);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.assetsDir, "/tmp/a");
  }
  {
    const OptionsResult r = ParseOptions(Args{"--fullscreen", "--windowed"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.windowMode, Options::WindowMode::Windowed) << "the last window mode wins";
  }
  {
    const OptionsResult r = ParseOptions(Args{"--headless", "--frames", "120"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
  }
  // A value may begin with a dash: -42 is read as the seed and not as an option. A missing seed
  // would fail here as well, since an empty optional equals no number.
  EXPECT_EQ(ParseOptions(Args{"--seed", "-42"}).options.seed, -42);
  {
    const OptionsResult r = ParseOptions(Args{"--screenshot", "/tmp/x.png"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.frames, 1) << "a screenshot alone renders one frame";
  }
  {
    // The trailing f becomes the fire flag and the rest is the theme: 3f gives 3 and true, a plain
    // 0 gives 0 and false.
    const OptionsResult r = ParseOptions(Args{"--dev", "--ambiance", "3f"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.ambiance, 3);
    EXPECT_TRUE(r.options.ambianceFire);
    EXPECT_EQ(ParseOptions(Args{"--dev", "--ambiance", "0"}).options.ambiance, 0);
    EXPECT_FALSE(ParseOptions(Args{"--dev", "--ambiance", "0"}).options.ambianceFire);
    // -1 means not given and cannot be typed, since --ambiance -1 is refused.
    EXPECT_EQ(ParseOptions(Args{"--dev"}).options.ambiance, -1) << "the level's theme";
  }
  {
    const OptionsResult r = ParseOptions(Args{});
    EXPECT_EQ(r.options.msaa, Options::kMsaaByRenderer) << "multisampling is chosen by the driver unless asked";
    EXPECT_FALSE(r.options.stats);
    for (int samples : {0, 2, 4, 8}) {
      const OptionsResult m = ParseOptions(Args{"--msaa", std::to_string(samples), "--stats"});
      ASSERT_TRUE(m.ok()) << m.error;
      EXPECT_EQ(m.options.msaa, samples);
      EXPECT_TRUE(m.options.stats);
    }
  }
  EXPECT_TRUE(ParseOptions(Args{"--frames", "30"}).ok()) << "a window run may stop after N frames";
  // On its own, --headless without --frames is an error; this checks that help is set all the
  // same.
  EXPECT_TRUE(ParseOptions(Args{"--help", "--headless"}).options.help) << "help needs nothing else";
}

TEST(ProgramOptions, FaultyCommandLinesAreRefusedWithTheReason) {
  struct Case {
    Args args;
    std::string error;
  };
  // The --size cases lack a height, have a part too many, or leave the range from 64 to 16384.
  // 99999999999 is all digits but does not fit a 32-bit int, whose largest value is 2147483647.
  // The last case passes --frames so that a missing count cannot be the reason for the refusal.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--size", "540"}, "--size expects WIDTHxHEIGHT in pixels, each from 64 to 16384 (e.g. 540x960), got '540'"},
      {{"--size", "540x"}, "--size expects WIDTHxHEIGHT in pixels, each from 64 to 16384 (e.g. 540x960), got '540x'"},
      {{"--size", "0x960"}, "--size expects WIDTHxHEIGHT in pixels, each from 64 to 16384 (e.g. 540x960), got '0x960'"},
      {{"--size", "-540x960"},
       "--size expects WIDTHxHEIGHT in pixels, each from 64 to 16384 (e.g. 540x960), got '-540x960'"},
      {{"--size", "540x960x2"},
       "--size expects WIDTHxHEIGHT in pixels, each from 64 to 16384 (e.g. 540x960), got '540x960x2'"},
      {{"--size", "99999x960"},
       "--size expects WIDTHxHEIGHT in pixels, each from 64 to 16384 (e.g. 540x960), got '99999x960'"},
      {{"--size"}, "--size needs a value"},
      {{"--frames", "0"}, "--frames expects a whole number of frames above 0, got '0'"},
      {{"--frames", "ten"}, "--frames expects a whole number of frames above 0, got 'ten'"},
      {{"--frames", "99999999999"}, "--frames expects a whole number of frames above 0, got '99999999999'"},
      {{"--seed", "1.5"}, "--seed expects a whole number, got '1.5'"},
      {{"--seed", "99999999999"}, "--seed expects a whole number, got '99999999999'"},
      {{"--seed"}, "--seed needs a value"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--assets", ""}, "--assets needs a folder"},
      {{"--headless"}, "--headless needs --frames N (there is no window to close)"},
      {{"--msaa", "3"}, "--msaa expects 0, 2, 4 or 8 samples, got '3'"},
      {{"--msaa", "16"}, "--msaa expects 0, 2, 4 or 8 samples, got '16'"},
      {{"--msaa", "-4"}, "--msaa expects 0, 2, 4 or 8 samples, got '-4'"},
      {{"--msaa", "four"}, "--msaa expects 0, 2, 4 or 8 samples, got 'four'"},
      {{"--msaa"}, "--msaa needs a value"},
      {{"--ambiance", "1"}, "--ambiance is a developer option: it needs --dev"},
      {{"--dev", "--ambiance", "x"},
       "--ambiance expects a theme number from 0 to 99, with f after it for its fire variant, got 'x'"},
      {{"--dev", "--ambiance", "f"},
       "--ambiance expects a theme number from 0 to 99, with f after it for its fire variant, got 'f'"},
      {{"--dev", "--ambiance", "-1"},
       "--ambiance expects a theme number from 0 to 99, with f after it for its fire variant, got '-1'"},
      {{"--headless", "--screenshot", "x.png", "--frames", "3"},
       "--screenshot needs a window and cannot be combined with --headless"},
  };
  for (const Case& c : cases) {
    const OptionsResult r = ParseOptions(c.args);
    EXPECT_EQ(r.error, c.error) << c.args.front();
  }
  EXPECT_EQ(kUsageExitStatus, 2);
  EXPECT_NE(std::string(UsageText()).find("--screenshot FILE"), std::string::npos);
}

}  // namespace
}  // namespace sky
