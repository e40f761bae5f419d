#include "toolkit/unique_instance.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace sky {
namespace {

class Jukebox : public UniqueInstance<Jukebox> {
 public:
  int startups = 0;
  void AwakeInstance() override { ++startups; }
};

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
  auto* duplicate = Make("third")->AddComponent<Jukebox>();
  EXPECT_EQ(duplicate->startups, 1);
  EXPECT_NE(Jukebox::Instance(), duplicate);
}

}  // namespace
}  // namespace sky
