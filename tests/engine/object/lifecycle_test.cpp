/*
 * Pins down when the engine calls a component's hooks and in which order. A recording component
 * appends its calls to one global list; the tests build small trees, switch, step or destroy them,
 * and compare the list with the exact sequence expected. The list outlives each test, so the
 * fixture's constructor empties it, and tests empty it again where set-up calls should not count.
 * The last tests turn to references after destruction, the fixed-step clock and look-ups through
 * the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

namespace sky {
namespace {

std::vector<std::string> g_calls;
std::string g_nextTag = "r";  // tag of the next Recorder, so its Awake already knows it

// Records every lifecycle hook as "name:Hook".
class Recorder : public Component {
 public:
  // Read while the component is constructed, before Awake can run. A Recorder made without Add
  // takes whatever tag was set last.
  std::string tag = g_nextTag;
  void Awake() override { g_calls.push_back(tag + ":Awake"); }
  void OnEnable() override { g_calls.push_back(tag + ":OnEnable"); }
  void Start() override { g_calls.push_back(tag + ":Start"); }
  void Update() override { g_calls.push_back(tag + ":Update"); }
  void FixedUpdate() override { g_calls.push_back(tag + ":FixedUpdate"); }
  void LateUpdate() override { g_calls.push_back(tag + ":LateUpdate"); }
  void OnDisable() override { g_calls.push_back(tag + ":OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag + ":OnDestroy"); }
  static void Reflect(TypeBuilder<Recorder>& t) { t.Field("tag", &Recorder::tag); }
};

class Lifecycle : public test::TestWorld {
 protected:
  Lifecycle() {
    TypeRegistry::Global().Register<Recorder>("Recorder");
    g_calls.clear();
  }
  Recorder* Add(GameObject* go, const std::string& tag) {
    g_nextTag = tag;
    return go->AddComponent<Recorder>();
  }
};

using Calls = std::vector<std::string>;

TEST_F(Lifecycle, FullOrderOfOneFrameAndDestruction) {
  GameObject* go = Make("a");
  g_calls.clear();
  Add(go, "a");  // Awake and OnEnable run as the component is added to an active object
  EXPECT_EQ(g_calls, (Calls{"a:Awake", "a:OnEnable"}));
  g_calls.clear();
  // One step of 0.02 s yields exactly one FixedUpdate, and Start comes ahead of it, not just ahead
  // of Update.
  world->Step(0.02f);
  EXPECT_EQ(g_calls, (Calls{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  g_calls.clear();
  world->Destroy(go);
  EXPECT_TRUE(g_calls.empty()) << "destruction is deferred to the end of the frame";
  world->Step(0.02f);
  EXPECT_EQ(g_calls, (Calls{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_EQ(world->objectCount(), 0u);
}

TEST_F(Lifecycle, ObjectBornInactiveWakesOnlyWhenActivated) {
  GameObject* go = Make("a", nullptr, false);
  Add(go, "a");
  world->Step(0.02f);
  EXPECT_TRUE(g_calls.empty());
  go->SetActive(true);
  EXPECT_EQ(g_calls, (Calls{"a:Awake", "a:OnEnable"}));
  g_calls.clear();
  // Switched off and on before any step has run, so Start is still owed and must lead the next
  // frame.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(g_calls, (Calls{"a:OnDisable", "a:OnEnable"})) << "Awake runs once only";
  g_calls.clear();
  world->Step(0.02f);
  EXPECT_EQ(g_calls.front(), "a:Start");
}

TEST_F(Lifecycle, ChildUnderInactiveParentFollowsTheParent) {
  GameObject* parent = Make("p", nullptr, false);
  GameObject* child = Make("c", &parent->transform());
  Add(child, "c");
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (Calls{"c:Awake", "c:OnEnable"}));
  g_calls.clear();
  parent->SetActive(false);
  EXPECT_EQ(g_calls, (Calls{"c:OnDisable"}));
  EXPECT_TRUE(child->activeSelf());
  g_calls.clear();
  // Re-parenting under an active object activates the subtree.
  GameObject* other = Make("o");
  // The child's own flag stayed true while its parent was off, so an active parent is enough to
  // enable it; Awake already ran and is not repeated.
  child->transform().SetParent(&other->transform());
  EXPECT_EQ(g_calls, (Calls{"c:OnEnable"}));
}

// Hides another object from its OnDisable, as a callback may while its tree switches off.
class HideOnDisable : public Component {
 public:
  GameObject* target = nullptr;
  void OnDisable() override {
    if (target) target->SetActive(false);
  }
};

TEST_F(Lifecycle, HiddenChildrenStayOutOfTheirParentsSwitchesAndOneHiddenMidwayStillGoesOff) {
  GameObject* p = Make("p");
  GameObject* c = Make("c", &p->transform());
  GameObject* g = Make("g", &c->transform());
  GameObject* h = Make("h", &p->transform(), false);
  GameObject* hg = Make("hg", &h->transform());
  Add(c, "c");
  Add(g, "g");
  Add(h, "h");
  Add(hg, "hg");
  // The target is set only after AddComponent, hence the null test in the hook. When p goes off,
  // this hook switches c off while p's own switch is still running; c and g must each get
  // OnDisable once, neither skipped nor repeated. h and hg were never active, so they log nothing.
  p->AddComponent<HideOnDisable>()->target = c;
  g_calls.clear();

  p->SetActive(false);
  EXPECT_EQ(g_calls, (Calls{"c:OnDisable", "g:OnDisable"})) << "hidden midway, c and g still go off";
  EXPECT_FALSE(g->ActiveInHierarchy());
  g_calls.clear();
  p->SetActive(true);
  EXPECT_TRUE(g_calls.empty()) << "c was hidden on the way, h before";
  EXPECT_FALSE(g->ActiveInHierarchy());
  EXPECT_FALSE(hg->ActiveInHierarchy());
  // With p active again, h's own flag is all that holds h and hg back. The parent wakes first, and
  // h finishes both Awake and OnEnable before hg begins.
  h->SetActive(true);
  EXPECT_EQ(g_calls, (Calls{"h:Awake", "h:OnEnable", "hg:Awake", "hg:OnEnable"}));
  EXPECT_TRUE(hg->ActiveInHierarchy());
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateAndStartWaitsForEnable) {
  GameObject* go = Make("a");
  Recorder* r = Add(go, "a");
  r->SetEnabled(false);
  g_calls.clear();
  world->Step(0.02f);
  EXPECT_TRUE(g_calls.empty());
  r->SetEnabled(true);
  world->Step(0.02f);
  EXPECT_EQ(g_calls, (Calls{"a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingAParentDestroysChildrenFirstAndOnlyAwakeOnesGetOnDestroy) {
  GameObject* parent = Make("p");
  Add(parent, "p");
  GameObject* child = Make("c", &parent->transform());
  Add(child, "c");
  GameObject* sleeping = Make("s", &parent->transform(), false);
  Add(sleeping, "s");
  g_calls.clear();
  world->DestroyImmediate(parent);
  // Disabling runs from parent to child, and only then does destroying run from child to parent. s
  // never woke, so it gets neither hook.
  EXPECT_EQ(g_calls, (Calls{"p:OnDisable", "c:OnDisable", "c:OnDestroy", "p:OnDestroy"}));
}

TEST_F(Lifecycle, ObjectsAddedDuringUpdateJoinTheNextFrame) {
  struct Spawner : Component {
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      spawned = true;
      g_nextTag = "late";
      // The new object wakes inside this Update, yet gets no Start and not even a LateUpdate until
      // the next step.
      world().CreateGameObject("late")->AddComponent<Recorder>();
    }
  };
  Make("s")->AddComponent<Spawner>();
  world->Step(0.02f);
  EXPECT_EQ(g_calls, (Calls{"late:Awake", "late:OnEnable"}));
  g_calls.clear();
  world->Step(0.02f);
  EXPECT_EQ(g_calls, (Calls{"late:Start", "late:FixedUpdate", "late:Update", "late:LateUpdate"}));
}

TEST_F(Lifecycle, RefTurnsNullAfterDestructionEvenWhenTheSlotIsReused) {
  GameObject* a = Make("a");
  Recorder* r = Add(a, "a");
  Ref<GameObject> ra(a);
  Ref<Recorder> rr(r);
  EXPECT_TRUE(ra);
  world->Destroy(a);
  EXPECT_TRUE(ra) << "still exists until the end of the frame";
  world->Step(0.02f);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rr);
  GameObject* b = Make("b");  // likely takes the freed slot
  EXPECT_FALSE(ra);
  EXPECT_EQ(Ref<GameObject>(b).get(), b);
}

TEST_F(Lifecycle, FixedStepsFollowTheGameClock) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto* c = Make("c")->AddComponent<Counter>();
  // 0.1 s gives 5 fixed updates, one per 0.02 s. With timeScale at 0 no game time passes, so the
  // count stands still.
  world->Step(0.1f);
  EXPECT_EQ(c->fixed, 5);
  world->clock().timeScale = 0;
  world->Step(0.1f);
  EXPECT_EQ(c->fixed, 5);
  world->clock().timeScale = 1;
  world->Step(2.0f);  // a stall counts for at most a third of a second
  // A third of a second holds 16 whole steps of 0.02 s (0.32 s), so 16 are added, not the 100 that
  // the full 2 s would give.
  EXPECT_EQ(c->fixed, 5 + 16);
}

TEST_F(Lifecycle, LookupsFollowDepthFirstOrderAndActiveFlags) {
  GameObject* root = Make("root");
  GameObject* a = Make("a", &root->transform());
  GameObject* a1 = Make("a1", &a->transform());
  GameObject* b = Make("b", &root->transform(), false);
  // Components are added out of tree order, a1 before a, so a search that returned them in order
  // of creation would fail.
  Add(root, "root");
  Add(a1, "a1");
  Add(a, "a");
  Add(b, "b");
  std::vector<std::string> tags;
  for (auto* r : root->GetComponentsInChildren<Recorder>(false)) tags.push_back(r->tag);
  EXPECT_EQ(tags, (Calls{"root", "a", "a1"}));
  tags.clear();
  for (auto* r : root->GetComponentsInChildren<Recorder>(true)) tags.push_back(r->tag);
  EXPECT_EQ(tags, (Calls{"root", "a", "a1", "b"}));
  // The search begins at the object itself: a1 finds its own Recorder, and a finds its own, not
  // root's.
  EXPECT_EQ(a1->GetComponentInParent<Recorder>()->tag, "a1");
  EXPECT_EQ(a1->transform().parent()->gameObject().GetComponentInParent<Recorder>()->tag, "a");
  EXPECT_EQ(world->FindObjectOfType<Recorder>()->tag, "root");
  EXPECT_EQ(root->transform().Find("a/a1"), &a1->transform());
}

}  // namespace
}  // namespace sky
