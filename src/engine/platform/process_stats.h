#pragma once
#include <cstdint>
#include <string_view>

namespace sky {

// CPU time of this process so far, in milliseconds, split between the main thread and every
// other thread (driver workers, audio, exited helpers included).
struct ProcessCpu {
  double mainMs = 0;
  double otherMs = 0;
  bool known = false;  // false where /proc cannot be read
};

// Reads /proc/self/task/<pid>/stat for the main thread and /proc/self/stat for the whole
// process (which keeps the time of threads that have already ended).
ProcessCpu ReadProcessCpu();

// Peak resident set size so far (VmHWM), bytes; 0 when unknown.
uint64_t ReadPeakRssBytes();

// Seconds since the kernel started this process (clock-tick resolution, 10 ms); negative
// when unknown.
double SecondsSinceProcessStart();

// Parsers of the /proc texts, apart so that they can be checked on fixed text.
// utime + stime (fields 14 and 15) of a stat line, in clock ticks. The command name in field 2
// is parenthesised and may itself hold spaces and parentheses, so fields count from the last ')'.
bool ParseStatCpuTicks(std::string_view statLine, uint64_t& ticks);
// starttime (field 22) of a stat line, in clock ticks since boot.
bool ParseStatStartTicks(std::string_view statLine, uint64_t& ticks);
// The VmHWM line of /proc/<pid>/status, in bytes.
bool ParseStatusPeakRss(std::string_view status, uint64_t& bytes);

}  // namespace sky
