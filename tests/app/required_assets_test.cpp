/*
 * Runs the asset checks on a scratch folder whose required scene and core definition are first
 * unusable and then absent, and compares the recorded errors word for word. RequireGameAssets has
 * to be called on each database before its check or load, since the requirements belong to that
 * database.
 */
#include "app/required_assets.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/asset_check.h"
#include "engine/assets/asset_database.h"
#include "support/scratch_assets.h"

namespace sky {
namespace {

// The checker refuses, as the program does, a folder without what the game cannot run on.
TEST(RequiredAssets, TheCheckerRefusesAFolderWithoutTheGamesSceneOrCore) {
  test::ScratchAssets scratch("skyswarm_required");
  scratch.Write("scenes/demo.json", "{}");
  // A folder bearing the scene's file name: the path exists, yet there is no file to read.
  std::filesystem::create_directories(scratch.root / "scenes/game.json");
  // Well-formed JSON of another definition type, so the fault is the type and not the parsing.
  scratch.Write("defs/core.json", R"({"$type": "ItemDef"})");
  AssetDatabase db(scratch.root.string());
  RequireGameAssets(db);
  testing::internal::CaptureStderr();
  EXPECT_EQ(CheckAssets(db), 1);
  const std::string report = testing::internal::GetCapturedStderr();
  std::vector<std::string> faults;
  // Cutting off the scratch root leaves paths such as "/defs/core.json", which do not depend on
  // where the folder was made.
  for (const AssetError& e : db.errors()) faults.push_back(e.file.substr(scratch.root.string().size()) + " " + e.message);
  EXPECT_EQ(faults, (std::vector<std::string>{"/scenes/game.json not a regular file (a folder)",
                                              "/defs/core.json expected a CoreDef definition, got a ItemDef"}));

  std::filesystem::remove(scratch.root / "scenes/game.json");
  std::filesystem::remove(scratch.root / "defs/core.json");
  EXPECT_EQ(scratch.PointerFaults(), std::vector<std::string>{}) << "nothing is required unless asked for";
  // A new database starts with an empty error list, so the two faults found before do not mix with
  // these.
  AssetDatabase again(scratch.root.string());
  RequireGameAssets(again);
  EXPECT_FALSE(again.LoadAll());
  faults.clear();
  for (const AssetError& e : again.errors()) faults.push_back(e.file.substr(scratch.root.string().size()) + " " + e.message);
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "/scenes/game.json missing: the program cannot start without this object tree",
                        "/defs/core.json missing: the program cannot start without this CoreDef definition"}));
}

}  // namespace
}  // namespace sky
