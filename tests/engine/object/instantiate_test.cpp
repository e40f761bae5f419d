/*
 * Checks that copying an object tree gives a complete tree of its own. Each test gets a source
 * object, mostly loaded from JSON, has the world instantiate it, and compares the clone's
 * components, references and placement with what the source held. The registered component types
 * supply the evidence: one has a reflected field beside an unreflected one, another holds
 * references and notes what Awake could see through them. Types have to be registered before a
 * tree that names them is loaded.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace sky {
namespace {

class Target : public Component {
 public:
  int hp = 10;
  int runtimeHits = 0;  // not authored: clones start at the default
  // Only hp is listed, so hp is what JSON can set and what a clone takes over; runtimeHits stays
  // out of both.
  static void Reflect(TypeBuilder<Target>& t) { t.Field("hp", &Target::hp); }
};

class Pointer : public Component {
 public:
  Ref<Target> sibling;
  Ref<GameObject> outside;
  std::vector<Ref<Transform>> parts;
  // Stays -1 until Awake runs, becomes -2 if Awake found no sibling, and otherwise holds the
  // sibling's hp, so one number tells the three outcomes apart.
  int awakeSeen = -1;
  void Awake() override { awakeSeen = sibling ? sibling->hp : -2; }
  static void Reflect(TypeBuilder<Pointer>& t) {
    t.Field("sibling", &Pointer::sibling).Field("outside", &Pointer::outside).Field("parts", &Pointer::parts);
  }
};

class Instantiate : public test::TestWorld {
 protected:
  Instantiate() {
    // These strings are the names that "$type" and the part after the colon in a "ref" use in the
    // JSON below.
    TypeRegistry::Global().Register<Target>("Target");
    TypeRegistry::Global().Register<Pointer>("Pointer");
  }
};

TEST_F(Instantiate, CopiesAuthoredFieldsAndRemapsInnerReferences) {
  GameObject* outsider = Make("outsider");
  GameObject* tmpl = LoadTree(R"({
    "name": "Unit", "active": false,
    "components": [{"$type": "Target", "hp": 42}, {"$type": "Pointer", "sibling": {"ref": ".:Target"},
                    "parts": [{"ref": "Body/Wing"}, {"ref": "Body"}]}],
    "children": [{"name": "Body", "position": [0, 1, 0], "children": [{"name": "Wing", "position": [2, 0, 0]}]}]
  })");
  ASSERT_NE(tmpl, nullptr);
  tmpl->GetComponent<Target>()->runtimeHits = 7;
  // The target lies outside the loaded tree, so the clone has no counterpart for it and must keep
  // the same pointer.
  tmpl->GetComponent<Pointer>()->outside = Ref<GameObject>(outsider);

  GameObject* clone = world->Instantiate(*tmpl, nullptr, true);
  ASSERT_NE(clone, nullptr);
  auto* target = clone->GetComponent<Target>();
  auto* pointer = clone->GetComponent<Pointer>();
  EXPECT_EQ(target->hp, 42);
  EXPECT_EQ(target->runtimeHits, 0) << "run-time fields start at their defaults";
  EXPECT_EQ(pointer->sibling.get(), target) << "a reference into the template points into the clone";
  EXPECT_EQ(pointer->outside.get(), outsider) << "a reference outside the template stays";
  ASSERT_EQ(pointer->parts.size(), 2u);
  EXPECT_EQ(pointer->parts[0].get(), clone->transform().Find("Body/Wing"));
  EXPECT_EQ(pointer->awakeSeen, 42) << "Awake runs after references are remapped";
  // Wing's offset (2, 0, 0) adds to Body's (0, 1, 0) under a root at the origin.
  EXPECT_EQ(clone->transform().Find("Body/Wing")->position(), glm::vec3(2, 1, 0));
  EXPECT_FALSE(tmpl->activeSelf()) << "the template is untouched";
}

class Toucher : public Component {
 public:
  void OnTriggerEnter(Collider&) override {}
};

// Searches skip an object by its summary of component types and hooks, so the summary must
// cover every component however it came (added, cloned) and drop the hooks of one that went.
TEST_F(Instantiate, AnObjectsSummaryCoversTheComponentsItHas) {
  TypeRegistry::Global().Register<Toucher>("Toucher");
  const TypeInfo* targetType = TypeRegistry::Global().Get<Target>();
  const TypeInfo* transformType = TypeRegistry::Global().Get<Transform>();
  GameObject* tmpl = LoadTree(R"({"name": "Unit", "components": [{"$type": "Target"}], "children": [{"name": "Part"}]})");
  ASSERT_NE(tmpl, nullptr);
  GameObject* clone = world->Instantiate(*tmpl, nullptr, true);
  GameObject* made = Make("made");
  for (GameObject* go : {tmpl, clone, &clone->transform().Find("Part")->gameObject(), made})
    EXPECT_TRUE(go->MayHaveType(transformType)) << go->name();
  EXPECT_TRUE(tmpl->MayHaveType(targetType));
  EXPECT_TRUE(clone->MayHaveType(targetType));
  EXPECT_FALSE(made->MayHaveHooks(kHookContacts));
  auto* toucher = made->AddComponent<Toucher>();
  made->AddComponent<Target>();
  EXPECT_TRUE(made->MayHaveHooks(kHookContacts));
  EXPECT_TRUE(made->MayHaveType(targetType));
  EXPECT_TRUE(world->Instantiate(*made, nullptr, true)->MayHaveHooks(kHookContacts));
  world->DestroyImmediate(toucher);
  EXPECT_FALSE(made->MayHaveHooks(kHookContacts));
  EXPECT_TRUE(made->MayHaveType(targetType));
  // The list of types stays in step with the components.
  for (GameObject* go : {tmpl, clone, made}) {
    ASSERT_EQ(go->componentTypes().size(), go->components().size()) << go->name();
    // The sizes are asserted equal first, since a shorter list of types would be indexed past its
    // end here.
    for (size_t i = 0; i < go->components().size(); ++i)
      EXPECT_EQ(go->componentTypes()[i], go->components()[i]->type()) << go->name() << " " << i;
  }
}

TEST_F(Instantiate, CloneMadeInactiveRunsNoInitialisationUntilActivated) {
  GameObject* tmpl = LoadTree(R"({"name": "U", "components": [{"$type": "Target"}, {"$type": "Pointer",
                                  "sibling": {"ref": ".:Target"}}]})");
  ASSERT_NE(tmpl, nullptr);
  GameObject* clone = world->Instantiate(*tmpl, nullptr, false);
  auto* pointer = clone->GetComponent<Pointer>();
  EXPECT_FALSE(pointer->isAwake());
  EXPECT_EQ(pointer->awakeSeen, -1);
  clone->SetActive(true);
  // The template gives no hp, so Awake sees Target's default of 10 through the remapped reference.
  EXPECT_EQ(pointer->awakeSeen, 10);
}

TEST_F(Instantiate, ComponentOverloadReturnsTheCounterpartAndKeepsLocalPlacement) {
  GameObject* tmpl = LoadTree(R"({"name": "U", "position": [1, 2, 3],
                                  "children": [{"name": "Gun", "components": [{"$type": "Target", "hp": 3}]}]})");
  ASSERT_NE(tmpl, nullptr);
  GameObject* parent = Make("parent");
  parent->transform().SetPosition({10, 0, 0});
  const Target& tmplGun = *tmpl->transform().Find("Gun")->gameObject().GetComponent<Target>();
  // Only the Gun object is copied, not the U above it. Gun's local position is zero, so under a
  // parent at x = 10 it lands at (10, 0, 0); keeping its world placement would have left it at (1,
  // 2, 3).
  Target* gun = world->Instantiate(tmplGun, &parent->transform(), true);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->hp, 3);
  EXPECT_EQ(gun->gameObject().name(), "Gun");
  EXPECT_EQ(gun->transform().parent(), &parent->transform());
  EXPECT_EQ(gun->transform().position(), glm::vec3(10, 0, 0));
}

}  // namespace
}  // namespace sky
