/*
 * Checks how OptionalElement switches candidate objects on or off from weighted random draws. Each
 * element first draws how many candidates to show, then draws that many from its pool;
 * CheckChildrenAppearance does this for the elements below a root, hidden ones included. The tests
 * look at activeSelf, the object's own flag, because a hidden parent would mask the decision made
 * for a nested candidate. They use seeded randoms, so each outcome is repeatable.
 */
#include "world/optional_element.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_world.h"
#include "world/check_optionals_helper.h"

namespace sky {
namespace {

class WorldOptionalElement : public test::TestWorld {
 protected:
  // An optional element on `holder` choosing among `candidates` (weight 1 each), showing
  // `count` of them.
  OptionalElement* Optional(GameObject* holder, const std::vector<GameObject*>& candidates, int count) {
    auto* e = holder->AddComponent<OptionalElement>();
    for (GameObject* c : candidates) {
      OptionalElement::ElementPoolElem entry;
      entry.element = Ref<GameObject>(c);
      e->instancePool.push_back(entry);
    }
    OptionalElement::CountPoolElem n;
    n.element = count;
    e->countToChoosePool.push_back(n);
    return e;
  }
};

TEST_F(WorldOptionalElement, DefaultListsShowTheObjectForTwoOfTheThreeDrawOutcomes) {
  // Defaults: the object itself then an empty entry, both weight 1, one to show. The element
  // draw r over {0, 1, 2} picks the object for 0 and 1, the empty entry for 2.
  bool seen[3] = {false, false, false};
  int shown = 0;
  const int kSeeds = 3000;
  for (int seed = 0; seed < kSeeds; ++seed) {
    GameObject* deco = Make("deco");
    auto* e = deco->AddComponent<OptionalElement>();
    SeededRandom random(seed);
    // The probe is a copy, so it foretells the draws without advancing the random that the element
    // uses. It has to draw in the same order, count first and then element. Each draw covers one
    // value more than the total weight, with the upper bound excluded: weight 1 gives Next(0, 2),
    // weight 2 gives Next(0, 3).
    SeededRandom probe = random;
    probe.Next(0, 2);  // the count draw over a total weight of 1
    const int r = probe.Next(0, 3);
    e->CheckAppearance(random);
    EXPECT_EQ(deco->activeSelf(), r < 2) << "seed " << seed << ", r " << r;
    seen[r] = true;
    shown += deco->activeSelf() ? 1 : 0;
    world->DestroyImmediate(deco);
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  // The standard deviation of this share over 3000 draws is about 0.009, so 0.03 leaves more than
  // three of them. The seeds are fixed, so the result is the same on each run.
  EXPECT_NEAR(double(shown) / kSeeds, 2.0 / 3.0, 0.03);
}

TEST_F(WorldOptionalElement, ShowsAsManyCandidatesAsDrawnCappedByTheirNumber) {
  struct Case {
    int count;
    int expectedShown;
  };
  // Asking for 2 must show two different objects, so a candidate already drawn cannot be drawn
  // again. Asking for 5 runs out of candidates and stops at 3.
  for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{5, 3}}) {
    SCOPED_TRACE(c.count);
    GameObject* holder = Make("holder");
    std::vector<GameObject*> candidates = {Make("a", &holder->transform()), Make("b", &holder->transform()),
                                           Make("c", &holder->transform())};
    OptionalElement* e = Optional(holder, candidates, c.count);
    SeededRandom random(11);
    e->CheckAppearance(random);
    int shown = 0;
    for (GameObject* go : candidates) shown += go->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, c.expectedShown);
    EXPECT_TRUE(holder->activeSelf()) << "the holder is not a candidate";
    world->DestroyImmediate(holder);
  }
}

TEST_F(WorldOptionalElement, NestedElementsUnderAHiddenCandidateAreStillDecided) {
  GameObject* root = Make("section");
  GameObject* outer = Make("outer", &root->transform());
  GameObject* crate = Make("crate", &outer->transform());
  Optional(outer, {crate}, 0);  // always hides the crate
  GameObject* b = Make("b", &crate->transform());
  GameObject* c = Make("c", &crate->transform());
  // Both start hidden, so they can only differ afterwards if the element on the hidden crate was
  // really decided.
  b->SetActive(false);
  c->SetActive(false);
  Optional(crate, {b, c}, 1);

  SeededRandom random(5);
  OptionalElement::CheckChildrenAppearance(*root, random);
  EXPECT_FALSE(crate->activeSelf());
  EXPECT_NE(b->activeSelf(), c->activeSelf()) << "exactly one of the nested candidates is chosen";
}

TEST_F(WorldOptionalElement, EqualSeedsDecideEqualSections) {
  GameObject* tmpl = LoadTree(R"({
    "name": "Section",
    "children": [
      {"name": "Rocks", "components": [{"$type": "OptionalElement",
         "instancePool": [{"element": {"ref": "Rocks/R0"}}, {"element": {"ref": "Rocks/R1"}},
                          {"element": {"ref": "Rocks/R2"}}, {"element": {"ref": "Rocks/R3"}, "weight": 3}],
         "countToChoosePool": [{"element": 1}, {"element": 2, "weight": 2}]}],
       "children": [{"name": "R0"}, {"name": "R1"}, {"name": "R2"}, {"name": "R3"}]},
      {"name": "Palm", "components": [{"$type": "OptionalElement"}]},
      {"name": "Hut", "components": [{"$type": "OptionalElement"}]}
    ]})");
  ASSERT_NE(tmpl, nullptr);
  // Works on a fresh instance for each call, so no flag set by an earlier seed can carry over into
  // the next result.
  auto pattern = [&](int seed) {
    GameObject* section = world->Instantiate(*tmpl);
    SeededRandom random(seed);
    OptionalElement::CheckChildrenAppearance(*section, random);
    std::vector<bool> active;
    for (const char* path : {"Rocks/R0", "Rocks/R1", "Rocks/R2", "Rocks/R3", "Palm", "Hut"})
      active.push_back(section->transform().Find(path)->gameObject().activeSelf());
    world->DestroyImmediate(section);
    return active;
  };
  bool someDiffer = false;
  for (int seed = 0; seed < 20; ++seed) {
    EXPECT_EQ(pattern(seed), pattern(seed)) << "seed " << seed;
    // Neighbouring seeds may give the same pattern; a single differing pair among the 20 is
    // enough.
    someDiffer = someDiffer || pattern(seed) != pattern(seed + 1);
  }
  EXPECT_TRUE(someDiffer) << "the seed changes the decorations";
}

TEST_F(WorldOptionalElement, ShowAllRevealsEveryCandidateBelowTheHelper) {
  GameObject* root = Make("section");
  root->AddComponent<CheckOptionalsHelper>();
  GameObject* a = Make("a", &root->transform());
  GameObject* b = Make("b", &a->transform());
  // A count of 0 hides both objects, and b also sits below the hidden a, so ShowAll has to reach
  // elements under inactive parents. The two assertions before it make sure there is something to
  // reveal.
  Optional(root, {a}, 0);
  Optional(a, {b}, 0);
  SeededRandom random(1);
  OptionalElement::CheckChildrenAppearance(*root, random);
  ASSERT_FALSE(a->activeSelf());
  ASSERT_FALSE(b->activeSelf());
  root->GetComponent<CheckOptionalsHelper>()->ShowAll();
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
}

}  // namespace
}  // namespace sky
