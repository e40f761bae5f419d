/*
 * Prepares a folder for atomic writes: it is created with its parents, confirmed to be a
 * directory, and only then swept of leftover temporaries.
 */
#include "engine/platform/data_folder.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/file_io.h"

namespace sky {

bool MakeDataFolder(const std::string& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    error = "cannot create the data folder '" + dir + "': " + (ec ? ec.message() : "not a folder");
    return false;
  }
  RemoveStaleTemporaries(dir);
  return true;
}

}  // namespace sky
