#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/reflect/load_context.h"

namespace sky::test {

// A throw-away assets folder named after the running test, removed when the test ends.
class ScratchAssets {
 public:
  explicit ScratchAssets(const std::string& prefix);
  ~ScratchAssets();
  ScratchAssets(const ScratchAssets&) = delete;
  ScratchAssets& operator=(const ScratchAssets&) = delete;

  // Writes a file below the root (folders are created as needed).
  void Write(const std::string& relativePath, const std::string& text) const;
  // Loads the whole folder and returns its faults.
  std::vector<AssetError> Load() const;
  // The faults as "pointer: message" lines.
  std::vector<std::string> PointerFaults() const;

  std::filesystem::path root;
};

}  // namespace sky::test
