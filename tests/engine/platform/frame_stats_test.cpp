/*
 * Feeds the frame statistics made-up clock and CPU readings, so that the expected figures can be
 * worked out by hand. A run goes in as start-up phases, a CPU baseline and one call per frame
 * start; it comes out as a summary, which FormatStatsLine turns into text. Frame times are the
 * intervals between starts, so n unbroken starts give n - 1 of them. Further tests cover the
 * parsing of Linux /proc text for CPU and memory figures, and the choice of a multisampling count
 * from the renderer's name.
 */
#include "engine/platform/frame_stats.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/multisampling.h"
#include "engine/platform/process_stats.h"

namespace sky {
namespace {

TEST(FrameStats, SummarisesFrameTimesCpuAndTheStartTimeline) {
  FrameStats stats(100.0);  // launched at t = 100 s
  // A phase lasts from the end of the one before, the first from the launch: window takes 100.05 -
  // 100 = 50 ms, assets 100.15 - 100.05 = 100 ms.
  stats.EndPhase("window", 100.05);
  stats.EndPhase("assets", 100.15);
  stats.SetCpuBaseline({1000, 500, true});
  // 100 frames: 98 of 16 ms, one of 30 ms, one of 80 ms (the intervals between 101 starts).
  double t = 100.2;
  stats.FrameStarted(t);
  stats.FirstFramePresented(100.21);
  for (int i = 0; i < 100; ++i) {
    t += i == 40 ? 0.080 : i == 70 ? 0.030 : 0.016;
    stats.FrameStarted(t);
  }
  stats.Interactive(100.6);
  // AddPhase takes a length in milliseconds instead of an end time.
  stats.AddPhase("audio_clips_worker", 120);

  // CPU time is the growth since the baseline, shared out over the 101 frames: 202 / 101 = 2 ms on
  // the main thread and 404 / 101 = 4 ms on the others.
  const FrameStatsSummary s = stats.Summary(t, {1000 + 202, 500 + 404, true}, 90ull << 20);
  EXPECT_EQ(s.frames, 101);
  EXPECT_NEAR(s.fps, 101 / (t - 100.2), 1e-9);
  EXPECT_NEAR(s.p50Ms, 16.0, 0.05);
  EXPECT_NEAR(s.p99Ms, 30.0, 0.05) << "the 99th of 100 intervals";
  EXPECT_NEAR(s.worstMs, 80.0, 1e-6);
  EXPECT_NEAR(s.cpuMainMsPerFrame, 2.0, 1e-9);
  EXPECT_NEAR(s.cpuOtherMsPerFrame, 4.0, 1e-9);
  EXPECT_DOUBLE_EQ(s.peakRssMb, 90.0);
  EXPECT_NEAR(s.firstFrameSeconds, 0.21, 1e-9);
  EXPECT_NEAR(s.interactiveSeconds, 0.6, 1e-9);
  ASSERT_EQ(s.startupMs.size(), 3u);
  EXPECT_EQ(s.startupMs[0].first, "window");
  EXPECT_NEAR(s.startupMs[0].second, 50, 1e-6);
  EXPECT_NEAR(s.startupMs[1].second, 100, 1e-6);
  EXPECT_EQ(s.startupMs[2], (std::pair<std::string, double>("audio_clips_worker", 120)));

  EXPECT_EQ(FormatStatsLine(s),
            "stats: frames=101 fps=60.2 frame_ms p50=16.0 p99=30.0 worst=80.0 cpu_ms_per_frame main=2.00 other=4.00 "
            "peak_rss_mb=90.0 first_frame_s=0.21 interactive_s=0.60 startup_ms window=50 assets=100 "
            "audio_clips_worker=120");
  EXPECT_EQ(FormatStatsLine(s, '\n').find("stats: frames=101 fps=60.2\nframe_ms p50=16.0"), 0u);
}

// The other threads' share is a difference of tick-rounded readings: one tick fewer at the end
// than at the start reads as no time, never as "-0.00".
TEST(FrameStats, OtherThreadsNeverReadBelowZero) {
  FrameStats stats(0.0);
  stats.SetCpuBaseline({0, 20, true});
  double t = 1.0;
  // So many frames make the loss tiny: (10 - 20) / 20001 is about -0.0005, which two decimals
  // would print as -0.00.
  for (int i = 0; i < 20001; ++i, t += 0.016) stats.FrameStarted(t);
  const FrameStatsSummary whole = stats.Summary(t, {300, 10, true}, 0);
  EXPECT_EQ(whole.cpuOtherMsPerFrame, 0.0);
  EXPECT_NE(FormatStatsLine(whole).find("main=0.01 other=0.00 "), std::string::npos) << FormatStatsLine(whole);
  const FrameStatsSummary recent = stats.TakeRecent(t, {300, 10, true}, 0);
  EXPECT_EQ(recent.cpuOtherMsPerFrame, 0.0);
}

TEST(FrameStats, RecentFiguresCoverOnlyTheFramesSinceTheLastLook) {
  FrameStats stats(0.0);
  stats.SetCpuBaseline({0, 0, true});
  double t = 1.0;
  for (int i = 0; i < 11; ++i, t += 0.050) stats.FrameStarted(t);  // slow frames first
  // TakeRecent also sets the starting point for the next look, for frames and CPU alike: here 110
  // / 11 = 10 ms, further down (130 - 110) / 10 = 2 ms.
  FrameStatsSummary first = stats.TakeRecent(t, {110, 0, true}, 0);
  EXPECT_EQ(first.frames, 11);
  EXPECT_NEAR(first.p50Ms, 50.0, 1e-3);
  EXPECT_NEAR(first.cpuMainMsPerFrame, 10.0, 1e-9);
  for (int i = 0; i < 10; ++i, t += 0.010) stats.FrameStarted(t);
  FrameStatsSummary second = stats.TakeRecent(t, {130, 0, true}, 0);
  EXPECT_EQ(second.frames, 10);
  EXPECT_NEAR(second.worstMs, 50.0, 1e-3) << "the step from the slow frames into the fast ones";
  EXPECT_NEAR(second.p50Ms, 10.0, 1e-3);
  EXPECT_NEAR(second.cpuMainMsPerFrame, 2.0, 1e-9);
  EXPECT_NEAR(stats.Summary(t, {130, 0, true}, 0).worstMs, 50.0, 1e-3) << "the whole run is kept apart";
}

TEST(FrameStats, TimeAwayIsNoFrame) {
  FrameStats stats(0.0);
  stats.FrameStarted(1.0);
  stats.FrameStarted(1.016);
  // Without the skip, the gap from 1.016 to 61.0 would count as a frame of 59984 ms and become the
  // worst one.
  stats.SkipInterval();  // minimised for a minute
  stats.FrameStarted(61.0);
  stats.FrameStarted(61.016);
  const FrameStatsSummary s = stats.Summary(61.02, {}, 0);
  EXPECT_EQ(s.frames, 4);
  EXPECT_NEAR(s.worstMs, 16.0, 1e-6);
}

TEST(FrameStats, UnknownFiguresPrintAsQuestionMarks) {
  FrameStats stats(0.0);
  stats.FrameStarted(1.0);
  // A default ProcessCpu carries no known reading, and neither FirstFramePresented nor Interactive
  // was called, so four figures have no value to print.
  const std::string line = FormatStatsLine(stats.Summary(1.5, ProcessCpu{}, 0));
  EXPECT_NE(line.find("cpu_ms_per_frame main=? other=?"), std::string::npos) << line;
  EXPECT_NE(line.find("first_frame_s=? interactive_s=?"), std::string::npos) << line;
}

TEST(ProcessStats, ReadsTheProcFields) {
  // A command name may hold spaces and parentheses; the fields count from the last ')'.
  const std::string stat =
      "4242 (sky (swarm) x) S 1 4242 4242 0 -1 4194560 1000 0 0 0 350 125 0 0 20 0 9 0 123456 1000000 2000 "
      "18446744073709551615 1 1 0 0 0 0 0 0 0 0 0 0 17 3 0 0 0 0 0";
  uint64_t ticks = 0;
  ASSERT_TRUE(ParseStatCpuTicks(stat, ticks));
  EXPECT_EQ(ticks, 475u);
  ASSERT_TRUE(ParseStatStartTicks(stat, ticks));
  EXPECT_EQ(ticks, 123456u);
  EXPECT_FALSE(ParseStatCpuTicks("4242 (cut short) S 1 2", ticks));
  EXPECT_FALSE(ParseStatCpuTicks("", ticks));

  uint64_t bytes = 0;
  // VmHWM is the peak of resident memory; VmPeak and VmRSS stand around it to show that the right
  // line is picked. The kB figure is turned into bytes.
  ASSERT_TRUE(ParseStatusPeakRss("Name:\tskyswarm\nVmPeak:\t  900 kB\nVmHWM:\t   88064 kB\nVmRSS:\t 1 kB\n", bytes));
  EXPECT_EQ(bytes, 88064u * 1024u);
  EXPECT_FALSE(ParseStatusPeakRss("Name:\tskyswarm\n", bytes));

  // And on this very process.
  const ProcessCpu cpu = ReadProcessCpu();
  EXPECT_TRUE(cpu.known);
  EXPECT_GE(cpu.mainMs, 0.0);
  EXPECT_GT(ReadPeakRssBytes(), 1u << 20);
  const double age = SecondsSinceProcessStart();
  EXPECT_GE(age, 0.0);
  EXPECT_LT(age, 24 * 3600.0);
}

// A request of -1 leaves the choice to the renderer's name, where software rasterisers get 0; a
// request of 0 or more wins over the name, as 4 does on llvmpipe.
TEST(Multisampling, ChosenByTheRendererUnlessForced) {
  struct Case {
    int requested;
    const char* renderer;
    int samples;
  };
  const Case cases[] = {
      {-1, "llvmpipe (LLVM 15.0.6, 256 bits)", 0},
      {-1, "softpipe", 0},
      {-1, "Software Rasterizer", 0},
      {-1, "Google SwiftShader", 0},
      {-1, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", kHardwareMsaaSamples},
      {-1, "NVIDIA GeForce GTX 1060/PCIe/SSE2", kHardwareMsaaSamples},
      {4, "llvmpipe (LLVM 15.0.6, 256 bits)", 4},
      {0, "AMD Radeon RX 580", 0},
      {8, "AMD Radeon RX 580", 8},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseMsaaSamples(c.requested, c.renderer), c.samples) << c.renderer;
  EXPECT_EQ(MsaaRefusedMessage(8), "The display driver refused 8x multisampling; drawing without it");
}

}  // namespace
}  // namespace sky
