#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/object/component_cast.h"

namespace sky {
namespace {

// Shapes a component type can have: plain, derived, with an interface beside Component (a side
// cast moves the pointer), with Component not first (the cast moves it back).
struct Listener {
  virtual ~Listener() = default;
  int listened = 1;
};
struct Padding {
  virtual ~Padding() = default;
  double pad[3] = {};
};
class Plain : public Component {};
class Derived : public Plain {};
class WithListener : public Component, public Listener {};
class ComponentSecond : public Padding, public Component, public Listener {};

// Many distinct types, so that some of them share a slot of the per-type table.
template <int N>
class Many : public Component {};
template <int... I>
void AddMany(std::vector<std::unique_ptr<Component>>& out, std::integer_sequence<int, I...>) {
  (out.push_back(std::make_unique<Many<I>>()), ...);
}

std::vector<std::unique_ptr<Component>> AllKinds() {
  std::vector<std::unique_ptr<Component>> all;
  all.push_back(std::make_unique<Plain>());
  all.push_back(std::make_unique<Derived>());
  all.push_back(std::make_unique<WithListener>());
  all.push_back(std::make_unique<ComponentSecond>());
  AddMany(all, std::make_integer_sequence<int, 300>());
  return all;
}

// The remembered answers must be dynamic_cast's, on the first look-up and on every later one,
// whichever types crowd the table.
TEST(ComponentCast, AnswersAsDynamicCastDoesEveryTime) {
  auto all = AllKinds();
  for (int round = 0; round < 3; ++round)
    for (auto& owned : all) {
      Component* c = owned.get();
      EXPECT_EQ(ComponentCast<Plain>(c), dynamic_cast<Plain*>(c));
      EXPECT_EQ(ComponentCast<Derived>(c), dynamic_cast<Derived*>(c));
      EXPECT_EQ(ComponentCast<Listener>(c), dynamic_cast<Listener*>(c));
      EXPECT_EQ(ComponentCast<ComponentSecond>(c), dynamic_cast<ComponentSecond*>(c));
      EXPECT_EQ(ComponentCast<Many<7>>(c), dynamic_cast<Many<7>*>(c));
      EXPECT_EQ(ComponentCast<Component>(c), c);
    }
  // A side cast lands on the interface itself.
  WithListener w;
  ComponentSecond s;
  EXPECT_EQ(ComponentCast<Listener>(static_cast<Component*>(&w))->listened, 1);
  EXPECT_EQ(ComponentCast<Listener>(static_cast<Component*>(&s)), static_cast<Listener*>(&s));
  EXPECT_EQ(ComponentCast<Listener>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace sky
