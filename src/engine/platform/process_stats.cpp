/*
 * Reads CPU time, peak memory and process age from the text files under /proc/self. Each reader
 * loads a whole file as a string and gives it to a parser that touches no files, and tick counts
 * are then scaled by TicksPerSecond. A file that cannot be opened yields empty text, which the
 * parsers reject, so failures surface as the readers' "unknown" results.
 */
#include "engine/platform/process_stats.h"

#include <time.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string>

namespace sky {
namespace {

// Small /proc files in one read; empty on failure.
std::string ReadSmallFile(const char* path) {
  std::string text;
  if (FILE* f = std::fopen(path, "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

// The numeric field `index` (1-based, as proc(5) counts) of a stat line.
bool StatField(std::string_view line, int index, uint64_t& out) {
  const size_t close = line.rfind(')');
  // Fields 1 and 2 lie before the closing parenthesis, so this walk cannot reach them.
  if (close == std::string_view::npos || index < 3) return false;
  // Field 3 (the state) follows the name's closing parenthesis and a space.
  size_t pos = close + 1;
  // For "7 (a b) S 1" and index 4, the first pass steps over "S" and the second parses "1".
  for (int field = 3; field <= index; ++field) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    const size_t end = line.find(' ', pos);
    const std::string_view token = line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (token.empty()) return false;
    if (field == index) {
      auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
      // The whole token must be digits: "12x" stops early, and a minus sign fails because out is
      // unsigned.
      return ec == std::errc() && ptr == token.data() + token.size();
    }
    if (end == std::string_view::npos) return false;
    pos = end;
  }
  return false;
}

double TicksPerSecond() {
  // The lambda runs once, on the first call; 100 ticks per second stands in when sysconf gives no
  // positive answer.
  static const double hz = [] {
    const long v = sysconf(_SC_CLK_TCK);
    return v > 0 ? double(v) : 100.0;
  }();
  return hz;
}

}  // namespace

bool ParseStatCpuTicks(std::string_view statLine, uint64_t& ticks) {
  // Both fields are parsed into locals first, so ticks keeps its old value when either one fails.
  uint64_t user = 0, system = 0;
  if (!StatField(statLine, 14, user) || !StatField(statLine, 15, system)) return false;
  ticks = user + system;
  return true;
}

bool ParseStatStartTicks(std::string_view statLine, uint64_t& ticks) { return StatField(statLine, 22, ticks); }

bool ParseStatusPeakRss(std::string_view status, uint64_t& bytes) {
  constexpr std::string_view kKey = "VmHWM:";
  size_t pos = status.find(kKey);
  if (pos == std::string_view::npos) return false;
  pos += kKey.size();
  while (pos < status.size() && (status[pos] == ' ' || status[pos] == '\t')) ++pos;
  uint64_t kb = 0;
  auto [ptr, ec] = std::from_chars(status.data() + pos, status.data() + status.size(), kb);
  // Parsing stops at the space before the unit, so only a missing or overflowing number fails.
  // "VmHWM: 2048 kB" gives 2097152 bytes.
  if (ec != std::errc() || ptr == status.data() + pos) return false;
  bytes = kb * 1024;
  return true;
}

ProcessCpu ReadProcessCpu() {
  ProcessCpu cpu;
  // On Linux the main thread's task id equals the process id, which is why getpid names its
  // folder.
  const std::string mainPath = "/proc/self/task/" + std::to_string(getpid()) + "/stat";
  uint64_t mainTicks = 0, totalTicks = 0;
  if (!ParseStatCpuTicks(ReadSmallFile(mainPath.c_str()), mainTicks) ||
      !ParseStatCpuTicks(ReadSmallFile("/proc/self/stat"), totalTicks))
    return cpu;
  // At 100 ticks per second a tick is 10 ms: 200 main ticks out of 250 give 2000 ms for main and
  // 500 ms for the rest.
  const double msPerTick = 1000.0 / TicksPerSecond();
  cpu.mainMs = double(mainTicks) * msPerTick;
  // The two files are read one after the other: never let the rest go below zero.
  cpu.otherMs = totalTicks > mainTicks ? double(totalTicks - mainTicks) * msPerTick : 0.0;
  cpu.known = true;
  return cpu;
}

uint64_t ReadPeakRssBytes() {
  uint64_t bytes = 0;
  return ParseStatusPeakRss(ReadSmallFile("/proc/self/status"), bytes) ? bytes : 0;
}

double SecondsSinceProcessStart() {
#ifdef CLOCK_BOOTTIME  // the clock the kernel counts start times on
  uint64_t start = 0;
  timespec now{};
  if (!ParseStatStartTicks(ReadSmallFile("/proc/self/stat"), start) || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
    return -1.0;
  // Both terms count from boot: 62.5 s now and a start at tick 5000, with 100 ticks per second,
  // give 12.5 s.
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - double(start) / TicksPerSecond();
#else
  return -1.0;
#endif
}

}  // namespace sky
