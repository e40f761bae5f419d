/*
 * Redirects file descriptor 2 into a temporary file and puts the old one back at the end.
 */
#include "support/stderr_capture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace sky::test {

StderrCapture::StderrCapture() {
  std::string path = (std::filesystem::temp_directory_path() / "skyswarm-stderr-XXXXXX").string();
  file_ = mkstemp(path.data());
  if (file_ < 0) return;
  // The open descriptor keeps the now nameless file alive until it is closed.
  unlink(path.c_str());
  std::fflush(stderr);
  saved_ = dup(2);
  dup2(file_, 2);
}

StderrCapture::~StderrCapture() {
  if (saved_ >= 0) {
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
  }
  if (file_ >= 0) close(file_);
}

std::string StderrCapture::Text() {
  if (file_ < 0) return "";
  std::fflush(stderr);
  std::string out;
  char buffer[4096];
  for (off_t at = 0;;) {
    // pread leaves the file offset alone, which file_ shares with descriptor 2 for writing.
    const ssize_t n = pread(file_, buffer, sizeof buffer, at);
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
    at += n;
  }
  return out;
}

}  // namespace sky::test
