#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sky {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
  bool operator==(const LogLine&) const = default;
};

// The engine log. Lines go to stderr unless a capture is active; tests assert on exact texts.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  // Info lines are not printed to stderr unless verbose (warnings and errors always are).
  static void SetVerbose(bool verbose);
  // Whether a line of this level goes anywhere (printed or captured): frequent diagnostics can
  // skip composing theirs when it does not.
  static bool Wanted(LogLevel level);
};

// Collects every log line written while it lives (nested captures each see all lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }
  // When true (the default) captured lines are not printed to stderr.
  bool quiet = true;

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace sky
