/*
 * Feeds controller JSON through LoadAnimator into the fixture's asset database and checks both
 * results: the errors returned and the controller stored under the id. Controller() builds a text
 * that is valid except for the piece a case replaces, so the first error can be matched against
 * one exact file, pointer and message. Two further tests cover input that has to load: a track on
 * a type the registry does not know, and the camera rig read from the source assets.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "anim_test_support.h"

namespace sky::test {
namespace {

class AnimatorLoaderTest : public TestWorld {
 protected:
  // The registration has to come before a load: tracks on an unregistered type are accepted, so
  // without it the "AnimProbe.alpha" and "AnimProbe.level" cases would not get the errors they
  // expect.
  AnimatorLoaderTest() { TypeRegistry::Global().Register<AnimProbe>("AnimProbe"); }
};

// Everything valid but the one part each case breaks.
std::string Controller(const std::string& clipTrack, const std::string& transition,
                       const std::string& event = R"({"time": 1, "method": "Done"})", const std::string& state = "") {
  // The arguments are spliced in as raw JSON. `state` lands right after "B" inside that state's
  // object, so a non-empty value has to start with a comma, as in `, "clip": "d"`. The default
  // event sits at 1, the clip's end, which still counts as inside the clip.
  return R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "On", "type": "bool"}],
    "clips": {"c": {"length": 1, "tracks": [)" + clipTrack + R"(], "events": [)" + event + R"(]}},
    "states": [{"name": "A", "clip": "c"}, {"name": "B")" + state + R"(}],
    "transitions": [)" + transition + "]}";
}
const std::string kTrack = R"({"property": "localPosition", "curves": {"x": [[0, 0], [1, 1]]}})";
const std::string kTransition = R"({"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]})";

TEST_F(AnimatorLoaderTest, FaultsAreRefusedWithTheFileAndTheJsonPointer) {
  struct Case {
    const char* name;
    std::string json;
    // What follows the file name in the error: the JSON pointer, a colon and the message. The loop
    // puts the path in front.
    std::string error;
  };
  const Case cases[] = {
      {"unknown parameter in a condition",
       Controller(kTrack, R"({"from": "A", "to": "B", "conditions": [{"parameter": "Goo"}]})"),
       "/transitions/0/conditions/0/parameter: unknown parameter \"Goo\" (known: Go, On)"},
      {"unknown property kind", Controller(R"({"property": "position", "curves": {"x": [[0, 0]]}})", kTransition),
       "/clips/c/tracks/0/property: unknown property \"position\" (expected localPosition, localScale, localRotation or "
       "ComponentType.field)"},
      {"unknown field of a registered type", Controller(R"({"property": "AnimProbe.alpha", "curves": {"value": [[0, 0]]}})", kTransition),
       "/clips/c/tracks/0/property: AnimProbe has no field \"alpha\""},
      {"channel the field lacks", Controller(R"({"property": "AnimProbe.level", "curves": {"y": [[0, 0]]}})", kTransition),
       "/clips/c/tracks/0/curves/y: \"y\" is not a channel of AnimProbe.level"},
      {"unknown target state", Controller(kTrack, R"({"from": "A", "to": "C", "conditions": [{"parameter": "Go"}]})"),
       "/transitions/0/to: unknown state \"C\" (known: A, B)"},
      {"transition that would fire every frame", Controller(kTrack, R"({"from": "any", "to": "B"})"),
       "/transitions/0: a transition needs at least one condition or \"hasExitTime\": true"},
      {"float test on a bool", Controller(kTrack, R"({"from": "A", "to": "B", "conditions": [{"parameter": "On", "greater": 1}]})"),
       "/transitions/0/conditions/0/greater: \"greater\" does not apply to the bool \"On\""},
      {"event after the clip's end", Controller(kTrack, kTransition, R"({"time": 2, "method": "Done"})"),
       "/clips/c/events/0/time: event time 2 is outside the clip (0 to 1)"},
      {"unknown clip", Controller(kTrack, kTransition, R"({"time": 1, "method": "Done"})", R"(, "clip": "d")"),
       "/states/1/clip: unknown clip \"d\" (known: c)"},
      {"misspelt key", Controller(kTrack, R"({"from": "A", "to": "B", "condition": []})"),
       "/transitions/0/condition: unknown key \"condition\" for a transition (known: from, to, conditions, duration, "
       "hasExitTime, exitTime, canTransitionToSelf)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto errors = LoadAnimator(*assets, "animators/broken", c.json);
    ASSERT_FALSE(errors.empty());
    // Only the first error has to match; a mismatch prints the full list.
    EXPECT_EQ(errors[0].ToString(), "assets/animators/broken.json " + c.error) << Report(errors);
    // The cases share one id, so a controller that one of them left behind would fail this check
    // in the cases after it too.
    EXPECT_EQ(assets->Resource<AnimatorController>("animators/broken"), nullptr) << "a faulty controller is refused";
  }
}

TEST_F(AnimatorLoaderTest, FieldsOfTypesNotYetRegisteredAreLeftForBindTime) {
  auto errors = LoadAnimator(*assets, "animators/later",
                             Controller(R"({"property": "NotYetRegistered.alpha", "curves": {"value": [[0, 1]]}})", kTransition));
  // With no type to look in, the loader cannot tell whether "alpha" exists. The same field name on
  // the registered AnimProbe is an error in the test above.
  EXPECT_TRUE(errors.empty()) << Report(errors);
  EXPECT_NE(assets->Resource<AnimatorController>("animators/later"), nullptr);
}

TEST_F(AnimatorLoaderTest, ShippedCameraRigHasThePhaseTriggers) {
  std::ifstream in(std::string(SKYSWARM_SOURCE_ASSETS) + "/animators/camera_rig.json");
  ASSERT_TRUE(in) << "assets/animators/camera_rig.json is missing";
  std::stringstream text;
  text << in.rdbuf();
  auto errors = LoadAnimator(*assets, "animators/camera_rig", text.str());
  // This is an ASSERT because the controller is dereferenced below, and a refused one comes back
  // null.
  ASSERT_TRUE(errors.empty()) << Report(errors);
  const AnimatorController* c = assets->Resource<AnimatorController>("animators/camera_rig");
  for (const char* name : {"Reset", "Go", "Win", "GameOver"}) {
    const int i = c->FindParameter(name);
    // A missing name gives a negative index; stopping here keeps it from being cast to a huge
    // size_t and used as a subscript.
    ASSERT_GE(i, 0) << name;
    EXPECT_EQ(c->parameters[size_t(i)].type, AnimatorParameterType::Trigger) << name;
  }
}

}  // namespace
}  // namespace sky::test
