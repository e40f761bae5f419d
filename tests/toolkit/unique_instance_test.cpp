/*
 * Checks how UniqueInstance finds the one instance of a type in the current world. An instance
 * becomes a service of its world when it wakes, and Instance() must agree with that entry whenever
 * the world, the entry or the object changes. A second instance is reported in the log and still
 * starts up, but does not replace the first.
 */
#include "toolkit/unique_instance.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/test_world.h"

namespace sky {
namespace {

class Jukebox : public UniqueInstance<Jukebox> {
 public:
  int startups = 0;
  void AwakeInstance() override { ++startups; }
};

// Has a registry name that differs from its class name, so the duplicate message can be seen to
// use the registered name; Jukebox, not registered here, is reported by its class name.
class RegisteredJukebox : public UniqueInstance<RegisteredJukebox> {};

class ToolkitUniqueInstance : public test::TestWorld {
 protected:
  ToolkitUniqueInstance() { TypeRegistry::Global().Register<RegisteredJukebox>("AudioController"); }
};

TEST_F(ToolkitUniqueInstance, IsEmptyUntilTheFirstOneWakesAndAgainAfterItIsDestroyed) {
  EXPECT_EQ(Jukebox::Instance(), nullptr);
  GameObject* go = Make("jukebox", nullptr, false);
  auto* first = go->AddComponent<Jukebox>();
  EXPECT_EQ(Jukebox::Instance(), nullptr) << "not awake yet";
  go->SetActive(true);
  EXPECT_EQ(Jukebox::Instance(), first);
  world->DestroyImmediate(go);
  EXPECT_EQ(Jukebox::Instance(), nullptr);
}

// The answer is remembered between calls: it must follow the current world, a new world made
// where an old one was, and an instance destroyed without unregistering itself.
TEST_F(ToolkitUniqueInstance, FollowsTheCurrentWorldAndWhatHappensToItsInstance) {
  auto* first = Make("first")->AddComponent<Jukebox>();
  EXPECT_EQ(Jukebox::Instance(), first);
  // Two rounds, because an answer remembered by the world's address alone could pass in the first
  // and fail in the second.
  for (int i = 0; i < 2; ++i) {
    auto other = std::make_unique<World>();  // the second one is likely made where the first was
    EXPECT_EQ(Jukebox::Instance(), nullptr) << "a new world is current and has none";
    auto* there = other->CreateGameObject("there")->AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(), there);
    other.reset();
    EXPECT_EQ(Jukebox::Instance(), first) << "back to the first world";
  }
  // Clears the service entry while the component is still alive, then restores it: the answer has
  // to follow the entry, not just the object's lifetime.
  world->SetService(typeid(Jukebox), nullptr);
  EXPECT_EQ(Jukebox::Instance(), nullptr);
  world->SetService(typeid(Jukebox), first);
  EXPECT_EQ(Jukebox::Instance(), first);
  world->DestroyImmediate(&first->gameObject());
  EXPECT_EQ(Jukebox::Instance(), nullptr);
}

TEST_F(ToolkitUniqueInstance, LaterInstanceLogsItsTypeNameAndStaysUnregisteredButStartsUp) {
  struct Case {
    const char* expected;
    Component* (*add)(GameObject&);
  };
  const Case cases[] = {
      {"There is more than one instance of type Jukebox",
       [](GameObject& go) -> Component* { return go.AddComponent<Jukebox>(); }},
      {"There is more than one instance of type AudioController",
       [](GameObject& go) -> Component* { return go.AddComponent<RegisteredJukebox>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    log.Clear();
    Component* first = c.add(*Make("first"));
    Component* second = c.add(*Make("second"));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{c.expected});
    EXPECT_EQ(world->FindService(typeid(*first)), first);
    world->DestroyImmediate(&second->gameObject());
    EXPECT_EQ(world->FindService(typeid(*first)), first) << "the duplicate's destruction leaves the first registered";
  }
  // The first Jukebox from the loop above was not destroyed, so this one is a duplicate too.
  auto* duplicate = Make("third")->AddComponent<Jukebox>();
  EXPECT_EQ(duplicate->startups, 1);
  EXPECT_NE(Jukebox::Instance(), duplicate);
}

}  // namespace
}  // namespace sky
