/*
 * Reads, maps and atomically replaces whole files through POSIX calls. Reading and mapping share
 * OpenRegular, which admits only regular files within a size limit, and ReadOpened, which applies
 * the limit again to the bytes received. Writing fills a temporary beside the target, then
 * flushes, renames, calls the hook and flushes the folder, in that order; RemoveStaleTemporaries
 * recognises leftovers by the same prefix and length. System failures are reported from errno, so
 * it has to be read before a clean-up call can change it.
 */
#include "engine/platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace sky {
namespace {

// Temporaries are named by this prefix and six random characters: short enough for any legal
// target name, and recognisable for the clean-up at the next start.
constexpr const char kTempPrefix[] = ".skyswarm-tmp-";
constexpr size_t kTempRandomChars = 6;

// Reads errno as it stands, so it must run straight after the call that failed.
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
    // A write may take only part of the data: if 4 of 10 bytes went out, the next round offers the
    // remaining 6.
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes the rename itself durable.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a folder
  // Keeps the errno of fsync across close, because the caller builds its message from it
  // afterwards.
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return ok;
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a file";
}

std::string NotRegular(mode_t mode) { return std::string("not a regular file (") + KindOf(mode) + ")"; }

// Opens `path` for reading after checking that it names a regular file, so that a FIFO or a
// device is never opened. -1 with `reason` set, `opened` telling whether open itself failed.
int OpenRegular(const std::string& path, size_t maxBytes, std::string& reason, bool& openFailed) {
  openFailed = false;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    struct stat link {};
    // stat follows links, so ENOENT can also mean that the link exists and its target does not;
    // lstat looks at the link itself to tell the two apart.
    if (errno == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      reason = "not a regular file (a symbolic link that leads nowhere)";
    } else {
      openFailed = true;
      reason = std::strerror(errno);
    }
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = NotRegular(st.st_mode);
    return -1;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    reason = "larger than the limit of " + std::to_string(maxBytes) + " bytes (" + std::to_string(st.st_size) +
             " bytes)";
    return -1;
  }
  // O_NONBLOCK keeps open from waiting for a writer should a FIFO have taken the name since stat,
  // and O_NOCTTY keeps a terminal from becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    openFailed = true;
    reason = std::strerror(errno);
    return -1;
  }
  // The name may have been swapped for something else between the two looks.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    reason = NotRegular(st.st_mode);
    ::close(fd);
    return -1;
  }
  return fd;
}

bool ReadOpened(int fd, size_t maxBytes, std::string& contents, std::string& reason) {
  std::string data;
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      return false;
    }
    // Tested before the append, so data never holds more than maxBytes.
    if (data.size() + static_cast<size_t>(n) > maxBytes) {  // it grew while being read
      reason = "larger than the limit of " + std::to_string(maxBytes) + " bytes";
      return false;
    }
    data.append(chunk, static_cast<size_t>(n));
  }
  // The caller's string is replaced only after a complete read; a failure leaves it as it was.
  contents = std::move(data);
  return true;
}

FileWrittenHook g_fileWritten = nullptr;

}  // namespace

void SetFileWrittenHook(FileWrittenHook hook) { g_fileWritten = hook; }

bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string& error) {
  const std::filesystem::path target(path);
  std::string folder = target.parent_path().string();
  if (folder.empty()) folder = ".";

  // Permissions for a target that does not exist yet; an existing file's own bits replace them
  // below.
  mode_t mode = 0644;
  struct stat st {};
  // lstat rather than stat, so that a symbolic link is seen as one and refused: the rename would
  // replace the link, not the file it leads to.
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      error = "cannot replace '" + path + "': " + NotRegular(st.st_mode);
      return false;
    }
    // Root may write anything; a file without a write bit was made read-only on purpose.
    if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) {
      error = "cannot replace '" + path + "': the file is read-only";
      return false;
    }
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    error = Reason("cannot replace", path);
    return false;
  }

  // The same folder means the same file system, which rename needs. mkostemp overwrites the six X
  // characters in place, so tempName holds the real name afterwards.
  std::string tempName = folder + "/" + kTempPrefix + std::string(kTempRandomChars, 'X');
  const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
  if (fd < 0) {
    error = Reason("cannot create a temporary file next to", path);
    return false;
  }
  const std::string& temp = tempName;
  auto fail = [&](const std::string& what) {
    // The message is built first, since close and unlink may change errno.
    error = Reason(what, path);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  // mkostemp creates the file readable and writable by its owner alone, so the wanted mode has to
  // be set explicitly.
  if (::fchmod(fd, mode) != 0) return fail("cannot set the permissions of");
  if (!WriteAll(fd, contents)) return fail("cannot write");
  // The bytes must reach the disk before the rename; otherwise a power cut could leave the
  // target's name on incomplete contents.
  if (::fsync(fd) != 0) return fail("cannot flush");
  // Handled apart from fail, which would close the same descriptor a second time.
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
  // The new contents are in place from here on, whatever the folder's flush says.
  if (g_fileWritten) g_fileWritten(path);
  if (!SyncFolder(folder)) {
    error = Reason("cannot flush the folder of", path);
    return false;
  }
  return true;
}

int RemoveStaleTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  // sizeof counts the terminating zero: 15 - 1 = 14, so only names of exactly 20 characters can
  // match.
  const size_t prefixLength = sizeof kTempPrefix - 1;
  while (dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name.size() != prefixLength + kTempRandomChars || name.substr(0, prefixLength) != kTempPrefix) continue;
    struct stat st {};
    // A folder or a link that happens to carry a matching name is left alone.
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& contents, std::string& reason) {
  bool openFailed = false;
  const int fd = OpenRegular(path, maxBytes, reason, openFailed);
  if (fd < 0) return false;
  const bool ok = ReadOpened(fd, maxBytes, contents, reason);
  ::close(fd);
  return ok;
}

namespace {

// Opens a regular file of at most maxBytes for reading; on failure, -1 and the message that
// ReadFile and MapFile both give.
int OpenForReading(const std::string& path, size_t maxBytes, std::string& error) {
  bool openFailed = false;
  std::string reason;
  const int fd = OpenRegular(path, maxBytes, reason, openFailed);
  if (fd < 0) error = (openFailed ? "cannot open '" : "cannot read '") + path + "': " + reason;
  return fd;
}

}  // namespace

bool ReadFile(const std::string& path, std::string& contents, std::string& error, size_t maxBytes) {
  const int fd = OpenForReading(path, maxBytes, error);
  if (fd < 0) return false;
  std::string reason;
  const bool ok = ReadOpened(fd, maxBytes, contents, reason);
  ::close(fd);
  if (!ok) error = "cannot read '" + path + "': " + reason;
  return ok;
}

MappedFile::~MappedFile() { Release(); }

void MappedFile::Release() {
  // Unmapping needs the old address and size, so it comes before the fields are reset; bytes held
  // in copy_ are not a mapping and are just cleared.
  if (mapped_) ::munmap(const_cast<char*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
  mapped_ = false;
  copy_.clear();
}

bool MapFile(const std::string& path, MappedFile& out, std::string& error, size_t maxBytes) {
  // The previous contents go first, so after a failure `out` is empty rather than stale.
  out.Release();
  const int fd = OpenForReading(path, maxBytes, error);
  if (fd < 0) return false;
#ifndef __EMSCRIPTEN__  // there a mapping is a copy anyway
  struct stat st {};
  // mmap rejects a length of zero, so an empty file takes the reading path below, as does a file
  // that cannot be mapped.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    void* at = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (at != MAP_FAILED) {
      ::close(fd);
      // A mapping stays valid after its descriptor is closed; from here `out` owns it until
      // Release.
      out.data_ = static_cast<const char*>(at);
      out.size_ = size_t(st.st_size);
      out.mapped_ = true;
      return true;
    }
  }
#endif
  std::string reason;
  const bool ok = ReadOpened(fd, maxBytes, out.copy_, reason);
  ::close(fd);
  if (!ok) {
    error = "cannot read '" + path + "': " + reason;
    return false;
  }
  // The view points into the object's own string, which is one reason a MappedFile must not be
  // copied.
  out.data_ = out.copy_.data();
  out.size_ = out.copy_.size();
  return true;
}

}  // namespace sky
