/*
 * Builds the worlds and asset databases that tests run on, registering the types first. Each
 * TestWorld owns a fresh database and world, while ShippedAssets loads one database at its first
 * call and shares it.
 */
#include "support/test_world.h"

#include <mutex>

#include "core/game_types.h"
#include "engine/assets/engine_loaders.h"
#include "toolkit/toolkit_types.h"

namespace sky::test {

void RegisterAllTypesOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterEngineTypes(TypeRegistry::Global());
    RegisterToolkitTypes(TypeRegistry::Global());
    RegisterGameTypes(TypeRegistry::Global());
  });
}

TestWorld::TestWorld() {
  RegisterAllTypesOnce();
  assets = std::make_unique<AssetDatabase>(SKYSWARM_TEST_FIXTURES);
  AddEngineLoaders(*assets);
  world = std::make_unique<World>();
  world->SetAssets(assets.get());
  world->clock().fixedDeltaTime = 0.02f;
}

TestWorld::~TestWorld() {
  // The world was given a raw pointer to the database, so it goes first.
  world.reset();
  assets.reset();
}

void TestWorld::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) world->Step(dt);
}

GameObject* TestWorld::LoadTree(const std::string& json, const std::string& id) {
  GameObject* root = assets->LoadTreeFromText(id, json);
  // EXPECT does not stop the test, so a caller still gets null after a fault and must check for
  // it.
  EXPECT_NE(root, nullptr) << assets->ErrorReport();
  return root;
}

AssetDatabase& ShippedAssets() {
  static std::unique_ptr<AssetDatabase> db = [] {
    RegisterAllTypesOnce();
    auto d = std::make_unique<AssetDatabase>(SKYSWARM_SOURCE_ASSETS);
    AddEngineLoaders(*d);
    d->LoadAll();
    return d;
  }();
  return *db;
}

}  // namespace sky::test
