#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/reflect/type_registry.h"

namespace sky::test {

// Registers every library's types once for the whole test program.
void RegisterAllTypesOnce();

// A headless world with a fixed step of 0.02 s, a log capture and helpers.
class TestWorld : public ::testing::Test {
 protected:
  TestWorld();
  ~TestWorld() override;

  // Steps `frames` frames of `dt` seconds (real time).
  void StepFrames(int frames, float dt = 0.02f);
  GameObject* Make(const std::string& name, Transform* parent = nullptr, bool active = true) {
    return world->CreateGameObject(name, parent, active);
  }
  // Loads one object tree from JSON text into this fixture's asset database; fails the test
  // on faults.
  GameObject* LoadTree(const std::string& json, const std::string& id = "templates/fixture");

  LogCapture log;
  std::unique_ptr<AssetDatabase> assets;
  std::unique_ptr<World> world;
};

// The shipped assets, loaded once for the whole test program (read-only templates).
AssetDatabase& ShippedAssets();

}  // namespace sky::test
