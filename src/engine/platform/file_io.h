#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace sky {

// The largest file ReadFile takes unless told otherwise: asset files, saves and preferences are
// far smaller, and a bound keeps a hostile file from taking the memory.
constexpr size_t kMaxReadBytes = size_t(8) << 20;

// Replaces the whole file at `path` with `contents` so that a crash or a failed write never
// leaves a half-written file: the bytes go to a temporary file in the same folder (opened
// close-on-exec), which is flushed to disk and then renamed over the target, keeping the old
// file's permissions. A target that exists and is not a writable regular file (a folder, a
// device, a symbolic link, a read-only file) is refused. False with the reason on failure; the
// old file is then untouched, except when only the final flush of the folder failed: the new
// contents are then in place but may not survive a power cut.
bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string& error);

// Called with the path after each file WriteFileAtomic has put in place (the browser build
// copies its files to the browser's storage there); null, the default, calls nothing.
using FileWrittenHook = void (*)(const std::string& path);
void SetFileWrittenHook(FileWrittenHook hook);

// Removes the temporary files that WriteFileAtomic left in `folder` when its process was killed
// mid-write; returns how many went.
int RemoveStaleTemporaries(const std::string& folder);

// Reads a whole regular file of at most `maxBytes`; false with the reason when it cannot be read
// ("cannot open '<path>': <reason>", "cannot read '<path>': <reason>").
bool ReadFile(const std::string& path, std::string& contents, std::string& error, size_t maxBytes = kMaxReadBytes);

// The same with the reason alone, for callers that show the path themselves: the system's
// reason, "not a regular file (a folder)" (or a FIFO, a device, a socket, a symbolic link that
// leads nowhere), or "larger than the limit of N bytes".
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& contents, std::string& reason);

// A whole file's bytes, read-only. Mapped rather than copied where the system can: only the
// pages that are read take memory, and they can be dropped and read again, where a copy keeps
// the whole file in the heap (a font of which a few glyphs are drawn, held for the run).
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  std::string_view bytes() const { return {data_, size_}; }

 private:
  friend bool MapFile(const std::string& path, MappedFile& out, std::string& error, size_t maxBytes);
  void Release();
  const char* data_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;
  std::string copy_;  // where nothing was mapped (an empty file, or a system without mappings)
};

// Maps a whole regular file of at most `maxBytes` into `out`: the checks and messages of ReadFile.
bool MapFile(const std::string& path, MappedFile& out, std::string& error, size_t maxBytes = kMaxReadBytes);

}  // namespace sky
