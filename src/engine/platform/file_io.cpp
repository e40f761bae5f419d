#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace sky {
namespace {

std::string Reason(const std::string& what, const std::string& path) {
  return what + " '" + path + "': " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes the rename itself durable; the new contents are already in place if this fails.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

FileWrittenHook g_fileWritten = nullptr;

}  // namespace

void SetFileWrittenHook(FileWrittenHook hook) { g_fileWritten = hook; }

bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string& error) {
  const std::filesystem::path target(path);
  std::string folder = target.parent_path().string();
  if (folder.empty()) folder = ".";
  std::string tempName = (std::filesystem::path(folder) / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> tempPath(tempName.begin(), tempName.end());
  tempPath.push_back('\0');

  const int fd = ::mkstemp(tempPath.data());
  if (fd < 0) {
    error = Reason("cannot create a temporary file next to", path);
    return false;
  }
  const std::string temp(tempPath.data());
  auto fail = [&](const std::string& what) {
    error = Reason(what, path);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  if (::fchmod(fd, 0644) != 0) return fail("cannot set the permissions of");
  if (!WriteAll(fd, contents)) return fail("cannot write");
  if (::fsync(fd) != 0) return fail("cannot flush");
  if (::close(fd) != 0) {
    error = Reason("cannot write", path);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = Reason("cannot replace", path);
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder);
  if (g_fileWritten) g_fileWritten(path);
  return true;
}

bool ReadFile(const std::string& path, std::string& contents, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = Reason("cannot open", path);
    return false;
  }
  std::string data;
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Reason("cannot read", path);
      ::close(fd);
      return false;
    }
    data.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  contents = std::move(data);
  return true;
}

}  // namespace sky
