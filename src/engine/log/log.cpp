/*
 * Delivers each log line to the live captures and, when allowed, to stderr. The level helpers all
 * go through Write, which walks a shared list that captures join on construction and leave on
 * destruction.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdio>

namespace sky {
namespace {
// A function-local static is built on first use, so a capture constructed during static
// initialisation still finds a working list.
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}
bool g_verbose = false;
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::SetVerbose(bool verbose) { g_verbose = verbose; }
// Captures record Info even when not verbose, so a live one makes it wanted.
bool Log::Wanted(LogLevel level) { return level != LogLevel::Info || g_verbose || !Captures().empty(); }

void Log::Write(LogLevel level, std::string_view text) {
  bool print = level != LogLevel::Info || g_verbose;
  for (LogCapture* c : Captures()) {
    c->lines_.push_back({level, std::string(text)});
    // One quiet capture silences stderr for the line, yet the loop continues so the others still
    // record it.
    if (c->quiet) print = false;
  }
  // A string_view need not be null-terminated, hence the explicit length.
  if (print) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
}

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
  auto& v = Captures();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (auto& l : lines_) out.push_back(l.text);
  return out;
}
std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (auto& l : lines_)
    if (l.level == level) out.push_back(l.text);
  return out;
}
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
int LogCapture::Count(std::string_view text) const {
  return int(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace sky
