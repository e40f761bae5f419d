#pragma once
#include <string>
#include <string_view>

namespace sky {

// Replaces the whole file at `path` with `contents` so that a crash or a failed write never
// leaves a half-written file: the bytes go to a temporary file in the same folder, which is
// flushed to disk and then renamed over the target. False with the reason on failure; the
// old file, if any, is then untouched.
bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string& error);

// Called with the path after each file WriteFileAtomic has put in place (the browser build
// copies its files to the browser's storage there); null, the default, calls nothing.
using FileWrittenHook = void (*)(const std::string& path);
void SetFileWrittenHook(FileWrittenHook hook);

// Reads a whole file; false with the reason when it cannot be read.
bool ReadFile(const std::string& path, std::string& contents, std::string& error);

}  // namespace sky
