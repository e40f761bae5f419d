/*
 * Gives a test its own folder of asset files and reports the faults found on loading it. Load
 * builds a fresh database per call, so files written since the last load are seen.
 */
#include "support/scratch_assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "support/test_world.h"

namespace sky::test {

ScratchAssets::ScratchAssets(const std::string& prefix) {
  RegisterAllTypesOnce();
  // The process id keeps parallel runs apart; the test's name is read here, so the object must be
  // made inside a running test.
  root = std::filesystem::temp_directory_path() /
         (prefix + "_" + std::to_string(::getpid()) + "_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
}

ScratchAssets::~ScratchAssets() { std::filesystem::remove_all(root); }

void ScratchAssets::Write(const std::string& relativePath, const std::string& text) const {
  std::filesystem::path path = root / relativePath;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

std::vector<AssetError> ScratchAssets::Load() const {
  AssetDatabase db(root.string());
  db.LoadAll();
  return db.errors();
}

std::vector<std::string> ScratchAssets::PointerFaults() const {
  std::vector<std::string> out;
  for (const AssetError& e : Load()) out.push_back(e.pointer + ": " + e.message);
  return out;
}

}  // namespace sky::test
