/*
 * Turns frame start times into frame rates, interval percentiles and CPU cost per frame, and
 * formats them as one line of text. FrameStarted puts each measured interval into two stores: a
 * histogram of fixed size for the whole run, which Summary reads, and a list of raw samples, which
 * TakeRecent reads and empties. Both kinds of summary get the launch times, memory and start-up
 * phases from FillCommon. SetCpuBaseline has to come before the first frame, or the CPU figures
 * miss what was spent earlier.
 */
#include "engine/platform/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sky {
namespace {

// `format` must consume exactly one double. Output beyond 63 characters is cut off.
void Append(std::string& out, const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  out += buffer;
}

// Percentile of a few hundred samples by sorting a copy.
double SortedPercentile(std::vector<float> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank, counted from 1: of 10 samples, fraction 0.5 gives the 5th and 0.99 gives
  // ceil(9.9), the 10th.
  const size_t rank = size_t(std::ceil(fraction * double(values.size())));
  return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

}  // namespace

std::string FormatStatsLine(const FrameStatsSummary& s, char groupSeparator) {
  const std::string group(1, groupSeparator);
  std::string out = "stats: frames=" + std::to_string(s.frames);
  Append(out, " fps=%.1f", s.fps);
  out += group;
  Append(out, "frame_ms p50=%.1f", s.p50Ms);
  Append(out, " p99=%.1f", s.p99Ms);
  Append(out, " worst=%.1f", s.worstMs);
  out += group;
  // One test serves both figures, because Summary and TakeRecent either set the two together or
  // leave both at -1.
  if (s.cpuMainMsPerFrame >= 0) {
    Append(out, "cpu_ms_per_frame main=%.2f", s.cpuMainMsPerFrame);
    Append(out, " other=%.2f", s.cpuOtherMsPerFrame);
  } else {
    out += "cpu_ms_per_frame main=? other=?";
  }
  out += group;
  Append(out, "peak_rss_mb=%.1f", s.peakRssMb);
  if (s.firstFrameSeconds >= 0) Append(out, " first_frame_s=%.2f", s.firstFrameSeconds);
  else out += " first_frame_s=?";
  if (s.interactiveSeconds >= 0) Append(out, " interactive_s=%.2f", s.interactiveSeconds);
  else out += " interactive_s=?";
  if (!s.startupMs.empty()) {
    out += group + "startup_ms";
    for (const auto& [name, ms] : s.startupMs) Append(out, (" " + name + "=%.0f").c_str(), ms);
  }
  return out;
}

FrameStats::FrameStats(double launchTime) : launch_(launchTime), phaseStart_(launchTime) {}

void FrameStats::EndPhase(const std::string& name, double now) {
  phases_.emplace_back(name, (now - phaseStart_) * 1000.0);
  phaseStart_ = now;
}

void FrameStats::AddPhase(const std::string& name, double milliseconds) { phases_.emplace_back(name, milliseconds); }

void FrameStats::SetCpuBaseline(const ProcessCpu& cpu) {
  // Both baselines start from the same reading, so the first TakeRecent covers the same span as
  // Summary.
  cpuAtFirst_ = cpu;
  cpuAtRecent_ = cpu;
}

void FrameStats::FrameStarted(double now) {
  // The first frame has no earlier start to measure from, so N frames give at most N - 1
  // intervals.
  if (frames_ == 0) {
    firstStart_ = now;
    recentFrom_ = now;
  } else if (skipInterval_) {
    skipInterval_ = false;
  } else {
    // A clock that steps back counts as 0 ms; a negative value would index before the histogram.
    const double ms = std::max(0.0, (now - lastStart_) * 1000.0);
    // 16.68 ms / 0.05 is 333.6, so bucket 333; 300 ms would be 6000 and is held to the last, 4999.
    histogram_[size_t(std::min(int(ms / kBucketMs), kBuckets - 1))]++;
    ++intervals_;
    worstMs_ = std::max(worstMs_, ms);
    // Dropping 600 samples at once keeps the costly shift rare. recentFrames_ still counts the
    // dropped frames, so the rate stays right while the percentiles cover the latest ones.
    if (recentMs_.size() >= kMaxRecent) recentMs_.erase(recentMs_.begin(), recentMs_.begin() + kMaxRecent / 2);
    recentMs_.push_back(float(ms));
  }
  lastStart_ = now;
  ++frames_;
  ++recentFrames_;
}

void FrameStats::FirstFramePresented(double now) {
  if (firstFrameAt_ < 0) firstFrameAt_ = now;
}

void FrameStats::Interactive(double now) {
  if (interactiveAt_ < 0) interactiveAt_ = now;
}

double FrameStats::Percentile(double fraction) const {
  if (intervals_ == 0) return 0;
  const int64_t rank = std::max<int64_t>(1, int64_t(std::ceil(fraction * double(intervals_))));
  int64_t seen = 0;
  // Walks up until the running count reaches the rank, then answers with the bucket's middle:
  // bucket 333 gives 16.675 ms. The cap keeps a percentile from exceeding the worst interval.
  for (int b = 0; b < kBuckets; ++b) {
    seen += histogram_[size_t(b)];
    // The last bucket holds every long frame: the worst is the honest figure there.
    if (seen >= rank) return b == kBuckets - 1 ? worstMs_ : std::min((b + 0.5) * kBucketMs, worstMs_);
  }
  return worstMs_;
}

namespace {

// The other threads' time is the process's less the main thread's, two readings in whole clock
// ticks taken one after the other: between two such readings it can seem to shrink by a tick,
// which is no time at all rather than less than none.
double OtherPerFrame(double otherMs, int64_t frames) { return std::max(0.0, otherMs) / double(frames); }

}  // namespace

void FrameStats::FillCommon(FrameStatsSummary& s, uint64_t peakRssBytes) const {
  s.peakRssMb = double(peakRssBytes) / (1024.0 * 1024.0);
  s.firstFrameSeconds = firstFrameAt_ >= 0 ? firstFrameAt_ - launch_ : -1;
  s.interactiveSeconds = interactiveAt_ >= 0 ? interactiveAt_ - launch_ : -1;
  s.startupMs = phases_;
}

FrameStatsSummary FrameStats::Summary(double now, const ProcessCpu& cpu, uint64_t peakRssBytes) const {
  FrameStatsSummary s;
  s.frames = frames_;
  // Time left out by SkipInterval still counts in this span; only the intervals omit it.
  if (frames_ > 0 && now > firstStart_) s.fps = double(frames_) / (now - firstStart_);
  s.p50Ms = Percentile(0.5);
  s.p99Ms = Percentile(0.99);
  s.worstMs = worstMs_;
  if (frames_ > 0 && cpu.known && cpuAtFirst_.known) {
    s.cpuMainMsPerFrame = (cpu.mainMs - cpuAtFirst_.mainMs) / double(frames_);
    s.cpuOtherMsPerFrame = OtherPerFrame(cpu.otherMs - cpuAtFirst_.otherMs, frames_);
  }
  FillCommon(s, peakRssBytes);
  return s;
}

FrameStatsSummary FrameStats::TakeRecent(double now, const ProcessCpu& cpu, uint64_t peakRssBytes) {
  FrameStatsSummary s;
  s.frames = recentFrames_;
  if (recentFrames_ > 0 && now > recentFrom_) s.fps = double(recentFrames_) / (now - recentFrom_);
  s.p50Ms = SortedPercentile(recentMs_, 0.5);
  s.p99Ms = SortedPercentile(recentMs_, 0.99);
  s.worstMs = recentMs_.empty() ? 0 : *std::max_element(recentMs_.begin(), recentMs_.end());
  if (recentFrames_ > 0 && cpu.known && cpuAtRecent_.known) {
    s.cpuMainMsPerFrame = (cpu.mainMs - cpuAtRecent_.mainMs) / double(recentFrames_);
    s.cpuOtherMsPerFrame = OtherPerFrame(cpu.otherMs - cpuAtRecent_.otherMs, recentFrames_);
  }
  FillCommon(s, peakRssBytes);
  // The next window opens at this same `now` and CPU reading, so no time falls between two calls.
  // The whole-run figures stay untouched.
  recentMs_.clear();
  recentFrames_ = 0;
  recentFrom_ = now;
  cpuAtRecent_ = cpu;
  return s;
}

}  // namespace sky
