#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/process_stats.h"

namespace sky {

// What --stats prints and the developer overlay shows.
struct FrameStatsSummary {
  int64_t frames = 0;
  double fps = 0;
  double p50Ms = 0, p99Ms = 0, worstMs = 0;  // time from one frame's start to the next
  double cpuMainMsPerFrame = -1, cpuOtherMsPerFrame = -1;  // negative: unknown
  double peakRssMb = 0;
  double firstFrameSeconds = -1, interactiveSeconds = -1;  // since launch; negative: not yet
  std::vector<std::pair<std::string, double>> startupMs;  // phases in the order they ran
};

// "stats: frames=... fps=... frame_ms p50=... p99=... worst=... cpu_ms_per_frame main=...
// other=... peak_rss_mb=... first_frame_s=... interactive_s=... startup_ms name=ms ...", the
// groups (frames, frame_ms, cpu, memory and start) parted by `groupSeparator`.
std::string FormatStatsLine(const FrameStatsSummary& s, char groupSeparator = ' ');

// Measures a run: the start-up phases, then every frame's interval and the CPU spent over
// the frames. Times are steady-clock seconds handed in by the caller, so that it is exact
// under test; launch is when the process started.
class FrameStats {
 public:
  explicit FrameStats(double launchTime);

  // Ends a start-up phase that began where the previous one ended (or at launch).
  void EndPhase(const std::string& name, double now);
  // A phase timed apart from the timeline (work on another thread).
  void AddPhase(const std::string& name, double milliseconds);

  // A frame starts. The CPU count starts from `cpu`, read just before the first frame.
  void SetCpuBaseline(const ProcessCpu& cpu);
  void FrameStarted(double now);
  // The time until the next frame starts is not a frame's (the window was minimised).
  void SkipInterval() { skipInterval_ = true; }
  void FirstFramePresented(double now);
  void Interactive(double now);
  bool interactive() const { return interactiveAt_ >= 0; }

  // The whole run so far, the process figures read at `now`.
  FrameStatsSummary Summary(double now, const ProcessCpu& cpu, uint64_t peakRssBytes) const;
  // The frames since the previous call (the live overlay refreshes twice a second).
  FrameStatsSummary TakeRecent(double now, const ProcessCpu& cpu, uint64_t peakRssBytes);

  int64_t frames() const { return frames_; }

 private:
  static constexpr double kBucketMs = 0.05;
  static constexpr int kBuckets = 5000;  // 0 to 250 ms; longer frames share the last bucket
  static constexpr size_t kMaxRecent = 1200;  // when nobody takes them, only the latest are kept

  double Percentile(double fraction) const;
  void FillCommon(FrameStatsSummary& s, uint64_t peakRssBytes) const;

  double launch_;
  double phaseStart_;
  std::vector<std::pair<std::string, double>> phases_;
  double firstFrameAt_ = -1, interactiveAt_ = -1;

  int64_t frames_ = 0;
  double firstStart_ = -1, lastStart_ = -1;
  bool skipInterval_ = false;
  ProcessCpu cpuAtFirst_;
  std::vector<uint32_t> histogram_ = std::vector<uint32_t>(kBuckets, 0);
  int64_t intervals_ = 0;
  double worstMs_ = 0;

  // Since the last TakeRecent.
  std::vector<float> recentMs_;
  double recentFrom_ = -1;
  int64_t recentFrames_ = 0;
  ProcessCpu cpuAtRecent_;
};

}  // namespace sky
