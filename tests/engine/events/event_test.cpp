#include "engine/events/event.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace sky {
namespace {

TEST(Event, ListenersRunInRegistrationOrder) {
  Event<int> e;
  std::vector<int> seen;
  e.Add([&](int v) { seen.push_back(v * 1); });
  e.Add([&](int v) { seen.push_back(v * 10); });
  e.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
  Event<> e;
  std::vector<std::string> seen;
  EventToken second = 0;
  e.Add([&] {
    seen.push_back("first");
    e.Remove(second);                           // still called this time
    e.Add([&] { seen.push_back("added"); });    // not called this time
  });
  second = e.Add([&] { seen.push_back("second"); });
  e.Raise();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
  seen.clear();
  e.Raise();
  // "first" adds yet another listener during this raise; it runs from the third raise on.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, ListenerRemovingItselfAndNestedRaises) {
  Event<> e;
  int calls = 0;
  EventToken self = 0;
  self = e.Add([&] {
    ++calls;
    e.Remove(self);
    if (calls == 1) e.Raise();  // nested raise still sees the listener (removal is pending)
  });
  e.Raise();
  e.Raise();
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(e.Empty());
}

class EventOwner : public test::TestWorld {};

TEST_F(EventOwner, ListenerOfADestroyedComponentIsSkipped) {
  struct Listener : Component {};
  Event<> e;
  int calls = 0;
  GameObject* go = Make("l");
  auto* l = go->AddComponent<Listener>();
  e.Add(l, [&] { ++calls; });
  e.Raise();
  world->DestroyImmediate(go);
  e.Raise();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace sky
