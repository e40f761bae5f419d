#pragma once
#include <string>

namespace sky::test {

// Collects what is written to the process's standard error (file descriptor 2, so C
// libraries' own messages too) while it lives.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // What was written so far.
  std::string Text();

 private:
  int saved_ = -1;
  int file_ = -1;
};

}  // namespace sky::test
