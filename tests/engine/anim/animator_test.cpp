/*
 * Drives an Animator frame by frame and checks its effect on the object: state name, trigger
 * flags, transform, probe fields and the methods called by events. The usual path is to load a
 * controller from JSON, build the object with MakeAnimated, set parameters, then call StepFrames,
 * whose step times add up to the clip times the checks rely on. The frame that takes a transition
 * also advances the new state's clip, so that frame counts towards its time. Steps of 0.125 and
 * 0.25 are exact in binary, so a clip's end is reached without rounding drift.
 */
#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/math/mathf.h"

namespace sky::test {
namespace {

// Idle -> Hide on the trigger "Hide"; the hide clip shrinks "Panel" and calls Done on its
// last frame. Idle <-> Shown on the bool "Visible"; Idle -> Fast when "Speed" > 0.5.
const char* kMenu = R"({
  "parameters": [{"name": "Hide", "type": "trigger"}, {"name": "Visible", "type": "bool"},
                 {"name": "Speed", "type": "float", "default": 0.25}],
  "clips": {
    "hide": {"length": 0.5,
             "tracks": [{"path": "Panel", "property": "localScale", "curves": {"x": [[0, 1, -2, -2], [0.5, 0, -2, -2]]}}],
             "events": [{"time": 0.5, "method": "Done"}]},
    "level": {"length": 1, "loop": true,
              "tracks": [{"property": "AnimProbe.level", "curves": {"value": [[0, 0, 1, 1], [1, 1, 1, 1]]}}]}
  },
  "states": [{"name": "Idle"}, {"name": "Hide", "clip": "hide"}, {"name": "Shown", "clip": "level"}, {"name": "Fast"}],
  "transitions": [
    {"from": "Idle", "to": "Hide", "conditions": [{"parameter": "Hide"}]},
    {"from": "Idle", "to": "Shown", "conditions": [{"parameter": "Visible"}]},
    {"from": "Shown", "to": "Idle", "conditions": [{"parameter": "Visible", "equals": false}]},
    {"from": "Idle", "to": "Fast", "conditions": [{"parameter": "Speed", "greater": 0.5}]},
    {"from": "Fast", "to": "Idle", "conditions": [{"parameter": "Speed", "less": 0.5}]}
  ]})";

class AnimatorTest : public TestWorld {
 protected:
  // Registered under the name that the tracks and the template in these tests use to find the
  // component.
  AnimatorTest() { TypeRegistry::Global().Register<AnimProbe>("AnimProbe"); }

  const AnimatorController* Load(const std::string& text, const std::string& id = "animators/test") {
    auto errors = LoadAnimator(*assets, id, text);
    // This check does not stop the test, so a refused controller is returned as null.
    EXPECT_TRUE(errors.empty()) << Report(errors);
    return assets->Resource<AnimatorController>(id);
  }

  // An object with a probe, a child "Panel" and an animator playing `controller`.
  Animator* MakeAnimated(const AnimatorController* controller) {
    // Each call overwrites root, panel and probe, so they describe the latest object. A test with
    // two animators has to save the earlier pointers first.
    root = Make("Menu");
    panel = Make("Panel", &root->transform());
    probe = root->AddComponent<AnimProbe>();
    Animator* a = root->AddComponent<Animator>();
    // The controller arrives after the component was added, with no frame in between. Tests set
    // parameters or call Play straight after this, so both have to work before the first step.
    a->controller = controller;
    return a;
  }

  GameObject* root = nullptr;
  GameObject* panel = nullptr;
  AnimProbe* probe = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysClipWhoseLastFrameEventCallsMethodByName) {
  Animator* anim = MakeAnimated(Load(kMenu));
  // With no trigger set, Visible unset and Speed at its default 0.25, no condition out of Idle
  // holds, however many frames pass.
  StepFrames(4, 0.125f);
  EXPECT_EQ(anim->GetCurrentStateName(), "Idle");

  anim->SetTrigger("Hide");
  StepFrames(1, 0.125f);
  EXPECT_EQ(anim->GetCurrentStateName(), "Hide");
  EXPECT_FALSE(anim->IsTriggerSet("Hide")) << "the transition consumes its trigger";
  // Three frames of the clip have now played, 0.375 s. The curve's slope of -2 matches its two
  // keys, (0 - 1) / 0.5, so x is 1 - 2 * 0.375 = 0.25, and the event at 0.5 is still ahead.
  StepFrames(2, 0.125f);
  EXPECT_EQ(probe->done, 0);
  EXPECT_NEAR(panel->transform().localScale().x, 0.25f, 1e-4f);

  StepFrames(1, 0.125f);  // reaches the clip's end at 0.5 s
  EXPECT_EQ(probe->done, 1);
  EXPECT_NEAR(panel->transform().localScale().x, 0.0f, 1e-5f);
  // The clip is over and no transition leaves Hide, so the state stays on its last frame.
  StepFrames(6, 0.125f);
  EXPECT_EQ(probe->done, 1) << "a clip that does not loop calls its events once";
  EXPECT_EQ(anim->GetCurrentStateName(), "Hide");
}

TEST_F(AnimatorTest, MissingParameterIsReportedAndSettingItDoesNothing) {
  Animator* anim = MakeAnimated(Load(kMenu));
  EXPECT_TRUE(anim->HasParameter("Hide"));
  EXPECT_TRUE(anim->HasParameter(Animator::StringToHash("Visible")));
  EXPECT_FALSE(anim->HasParameter("Heal"));
  EXPECT_FALSE(anim->HasParameter(Animator::StringToHash("Heal")));

  // "Heal" is not a parameter of the controller. Each setter is tried, by name or by hash, and
  // none may change a state, a default or the log.
  anim->SetTrigger("Heal");
  anim->SetBool("Heal", true);
  anim->SetFloat(Animator::StringToHash("Heal"), 3.0f);
  anim->ResetTrigger("Heal");
  StepFrames(5);
  EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
  EXPECT_FALSE(anim->GetBool("Heal"));
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.25f) << "defaults untouched";
  EXPECT_TRUE(log.Texts().empty()) << "a missing parameter is skipped without a word";

  // An animator without a controller has no parameters and no state, so the name comes back empty
  // and the setter has nothing to set.
  Animator* bare = Make("Bare")->AddComponent<Animator>();
  EXPECT_FALSE(bare->HasParameter("Hide"));
  bare->SetTrigger("Hide");
  StepFrames(1);
  EXPECT_EQ(bare->GetCurrentStateName(), "");
}

TEST_F(AnimatorTest, BoolAndFloatConditionsPickTheState) {
  struct Case {
    const char* name;
    bool visible;
    float speed;
    const char* expected;
  };
  // The row at 0.5 pins "greater" as a strict test: 0.5 > 0.5 is false, so the animator stays in
  // Idle.
  const Case cases[] = {
      {"nothing holds", false, 0.25f, "Idle"},
      {"bool set", true, 0.25f, "Shown"},
      {"float above", false, 0.75f, "Fast"},
      {"float exactly at the threshold", false, 0.5f, "Idle"},
  };
  const AnimatorController* c = Load(kMenu);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Animator* anim = MakeAnimated(c);
    anim->SetBool("Visible", k.visible);
    anim->SetFloat("Speed", k.speed);
    StepFrames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), k.expected);
    // Removes this case's object before MakeAnimated builds the next one, so a single animator is
    // stepped per case.
    DestroyImmediate(root);
  }
}

TEST_F(AnimatorTest, BoolClearedLeadsBackAndFloatTrackFollowsTheLoopingClip) {
  Animator* anim = MakeAnimated(Load(kMenu));
  anim->SetBool("Visible", true);
  StepFrames(1, 0.25f);
  ASSERT_EQ(anim->GetCurrentStateName(), "Shown");
  // The frame that entered Shown already advanced the clip by 0.25 s, and the curve rises from 0
  // to 1 over 1 s.
  EXPECT_NEAR(probe->level, 0.25f, 1e-5f);
  StepFrames(4, 0.25f);  // 1.25 s into a 1 s loop
  // Five frames make 1.25 s, which wraps to 0.25 s in the 1 s loop, so the value is the same as
  // after the first frame.
  EXPECT_NEAR(probe->level, 0.25f, 1e-5f);
  anim->SetBool("Visible", false);
  StepFrames(1);
  EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesItOrItIsReset) {
  Animator* anim = MakeAnimated(Load(kMenu));
  anim->Play("Hide");  // no transition out of Hide uses the trigger
  anim->SetTrigger("Hide");
  StepFrames(5);
  EXPECT_TRUE(anim->IsTriggerSet("Hide"));

  // Play changes the state but leaves the trigger set, so the next frame finds it pending in Idle
  // and goes straight back to Hide.
  anim->Play("Idle");
  StepFrames(1);
  EXPECT_EQ(anim->GetCurrentStateName(), "Hide");
  EXPECT_FALSE(anim->IsTriggerSet("Hide"));

  Animator* other = MakeAnimated(Load(kMenu, "animators/other"));
  other->Play("Hide");
  other->SetTrigger("Hide");
  other->ResetTrigger("Hide");
  // The same sequence as above except for the ResetTrigger, so Idle now finds no trigger and
  // stays.
  other->Play("Idle");
  StepFrames(1);
  EXPECT_EQ(other->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, TransitionDurationBlendsTheTwoClips) {
  Animator* anim = MakeAnimated(Load(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "clips": {"left": {"length": 1, "loop": true, "tracks": [{"property": "localPosition", "curves": {"x": [[0, 0]]}}]},
              "right": {"length": 1, "loop": true, "tracks": [{"property": "localPosition", "curves": {"x": [[0, 10]]}}]}},
    "states": [{"name": "Left", "clip": "left"}, {"name": "Right", "clip": "right"}],
    "transitions": [{"from": "any", "to": "Right", "conditions": [{"parameter": "Go"}], "duration": 0.5,
                     "canTransitionToSelf": false}]})"));
  StepFrames(1, 0.125f);
  EXPECT_FLOAT_EQ(root->transform().localPosition().x, 0.0f);
  anim->SetTrigger("Go");
  // Two frames are 0.25 s of the 0.5 s blend, a weight of one half: 0 * 0.5 + 10 * 0.5 = 5. Until
  // the blend ends, the current state is still reported as the source.
  StepFrames(2, 0.125f);
  EXPECT_TRUE(anim->IsInTransition());
  EXPECT_EQ(anim->GetCurrentStateName(), "Left");
  EXPECT_NEAR(root->transform().localPosition().x, 5.0f, 1e-4f);
  StepFrames(2, 0.125f);
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_EQ(anim->GetCurrentStateName(), "Right");
  EXPECT_FLOAT_EQ(root->transform().localPosition().x, 10.0f);

  anim->SetTrigger("Go");  // already there: the any-state transition may not re-enter
  StepFrames(1, 0.125f);
  EXPECT_FALSE(anim->IsInTransition());
  // The transition was not taken, so it did not consume the trigger.
  EXPECT_TRUE(anim->IsTriggerSet("Go"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheSourceClip) {
  Animator* anim = MakeAnimated(Load(R"({
    "clips": {"intro": {"length": 0.5}},
    "states": [{"name": "Intro", "clip": "intro"}, {"name": "Loop"}],
    "transitions": [{"from": "Intro", "to": "Loop", "hasExitTime": true, "exitTime": 1}]})"));
  // exitTime counts in clip lengths, not seconds: 1 means the end of the 0.5 s clip. Three frames
  // reach 0.375 s and stay in Intro; five reach 0.625 s, past the end.
  StepFrames(3, 0.125f);
  EXPECT_EQ(anim->GetCurrentStateName(), "Intro");
  StepFrames(2, 0.125f);
  EXPECT_EQ(anim->GetCurrentStateName(), "Loop");
}

TEST_F(AnimatorTest, LoopingEventsFireOncePerCycleWithTheirArgument) {
  Animator* anim = MakeAnimated(Load(R"({
    "clips": {"tick": {"length": 0.25, "loop": true, "events": [{"time": 0, "method": "Count", "arg": 7}]}},
    "states": [{"name": "Tick", "clip": "tick"}]})"));
  // One frame reaches 0.125 s, half of the 0.25 s cycle, so just the event at the start has fired.
  StepFrames(1, 0.125f);
  EXPECT_EQ(probe->counts, std::vector<int>{7}) << "an event at time 0 fires when the state starts";
  StepFrames(7, 0.125f);  // 1 s: cycles start at 0, 0.25, 0.5, 0.75, 1.0
  EXPECT_EQ(probe->counts.size(), 5u);
  (void)anim;
}

TEST_F(AnimatorTest, UnscaledAnimatorPlaysWhileTheGameClockIsStopped) {
  const AnimatorController* c = Load(kMenu);
  Animator* scaled = MakeAnimated(c);
  // Saved now because the next MakeAnimated points `probe` at the second object.
  AnimProbe* scaledProbe = probe;
  Animator* unscaled = MakeAnimated(c);
  unscaled->updateMode = Animator::UpdateMode::UnscaledTime;
  world->clock().timeScale = 0.0f;
  scaled->SetTrigger("Hide");
  unscaled->SetTrigger("Hide");
  // The unscaled animator gets 5 * 0.125 = 0.625 s, past the event at 0.5 s. The other gets no
  // time at all, so its event is never reached.
  StepFrames(5, 0.125f);
  EXPECT_EQ(scaledProbe->done, 0);
  EXPECT_EQ(probe->done, 1);
}

TEST_F(AnimatorTest, EventThatSwitchesTheObjectOffEndsTheFrameAndReactivationStartsOver) {
  Animator* anim = MakeAnimated(Load(R"({
    "parameters": [{"name": "Hide", "type": "trigger"}],
    "clips": {"hide": {"length": 0.25, "events": [{"time": 0.25, "method": "SwitchOff"}, {"time": 0.25, "method": "Done"}]}},
    "states": [{"name": "Shown"}, {"name": "Hide", "clip": "hide"}],
    "transitions": [{"from": "any", "to": "Hide", "conditions": [{"parameter": "Hide"}]}]})"));
  anim->SetTrigger("Hide");
  // The clip ends on the second frame, where both events are due. They run in their listed order,
  // so SwitchOff comes before Done. The third frame would reveal a Done that was merely delayed.
  StepFrames(3, 0.125f);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(probe->done, 0) << "events after one that switched the animator off are dropped";

  root->SetActive(true);
  // Read with no frame in between: the animator is back in its first state as soon as the object
  // is active again.
  EXPECT_EQ(anim->GetCurrentStateName(), "Shown");
  EXPECT_FALSE(anim->IsTriggerSet("Hide"));
}

TEST_F(AnimatorTest, TracksThatCannotBindWarnOnceAndTheRestStillPlay) {
  Animator* anim = MakeAnimated(Load(R"({
    "clips": {"c": {"length": 1, "loop": true, "tracks": [
      {"path": "Nowhere", "property": "localPosition", "curves": {"x": [[0, 1]]}},
      {"property": "LaterType.alpha", "curves": {"value": [[0, 1]]}},
      {"path": "Panel", "property": "AnimProbe.level", "curves": {"value": [[0, 1]]}},
      {"property": "localRotation", "curves": {"y": [[0, 90]]}},
      {"property": "AnimProbe.tint", "curves": {"a": [[0, 0.5]]}}]}},
    "states": [{"name": "S", "clip": "c"}]})"));
  // The loader accepts all five tracks, since paths, components and unregistered types are
  // resolved when the animator binds. The first three fail there, each for its own reason, and are
  // reported in track order; an empty path means the animator's own object.
  StepFrames(3);
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{
                "Animator on \"Menu\": track localPosition of \"Nowhere\" (clip \"c\"): no object at path \"Nowhere\"",
                "Animator on \"Menu\": track LaterType.alpha of \"\" (clip \"c\"): unknown component type \"LaterType\"",
                "Animator on \"Menu\": track AnimProbe.level of \"Panel\" (clip \"c\"): object \"Panel\" has no AnimProbe"}));
  EXPECT_NEAR(root->transform().localEulerAngles().y, 90.0f, 1e-3f);
  // The track drives the alpha channel alone; red, green and blue keep the probe's initial 1.
  EXPECT_EQ(probe->tint, glm::vec4(1, 1, 1, 0.5f)) << "channels without a curve keep their value";
  // Switching the object off and on makes the animator bind again, and the three tracks fail as
  // before.
  root->SetActive(false);
  root->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 3u) << "re-binding does not repeat the warnings";
  (void)anim;
}

TEST_F(AnimatorTest, ControllerIsAssignedFromATemplateById) {
  // The controller has to be in the database before the template is loaded, because the template
  // refers to it by id.
  Load(kMenu, "animators/menu");
  GameObject* t = LoadTree(R"({"name": "Menu", "components": [
      {"$type": "AnimProbe"}, {"$type": "Animator", "controller": "animators/menu", "updateMode": "UnscaledTime"}],
    "children": [{"name": "Panel"}]})");
  ASSERT_NE(t, nullptr);
  GameObject* clone = world->Instantiate(*t);
  Animator* anim = clone->GetComponent<Animator>();
  ASSERT_NE(anim->controller, nullptr);
  EXPECT_EQ(anim->updateMode, Animator::UpdateMode::UnscaledTime);
  anim->SetTrigger("Hide");
  // 0.625 s runs past the event at 0.5 s. The call must land on the clone's own probe, so the
  // clone's animator has bound to the clone.
  StepFrames(5, 0.125f);
  EXPECT_EQ(clone->GetComponent<AnimProbe>()->done, 1);
}

}  // namespace
}  // namespace sky::test
