/*
 * Exercises buttons, toggles and input fields through simulated taps, typed text and keys. Menus
 * are written as JSON, loaded as templates and cloned under the canvas, so their event calls must
 * find the target inside the clone. The tests then compare what UiCallTarget and the C++ listeners
 * recorded. Input is queued first and takes effect when a frame is stepped.
 */
#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_scene.h"

namespace sky {
namespace {

using test::UiScene;

// A component whose reflected methods authored calls reach.
class UiCallTarget : public Component {
 public:
  int total = 0;
  std::vector<std::string> texts;
  void Add(int n) { total += n; }
  void Note(const std::string& s) { texts.push_back(s); }
  // The names given here are the ones authored JSON may call, and the refused-method test expects
  // them listed in this order in its error text.
  static void Reflect(TypeBuilder<UiCallTarget>& t) {
    t.Method("Add", &UiCallTarget::Add).Method("Note", &UiCallTarget::Note);
  }
};

class UiControls : public UiScene {
 protected:
  // Registration has to come before any template is loaded, because the JSON names the component
  // by this string.
  UiControls() { TypeRegistry::Global().Register<UiCallTarget>("UiCallTarget"); }

  // A button menu authored as data, cloned under the canvas.
  GameObject* LoadMenu(const std::string& buttonComponent) {
    // The caller's component JSON is spliced in as the button's last component. Target is a
    // sibling of the button, which is what a "Target:UiCallTarget" reference resolves to. A failed
    // load gives null, so callers assert on the result.
    GameObject* tmpl = LoadTree(R"({"name": "Menu", "components": [{"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
      "children": [
        {"name": "Target", "components": [{"$type": "UiCallTarget"}]},
        {"name": "Button", "components": [{"$type": "RectTransform", "sizeDelta": [300, 120]}, {"$type": "Image"},
                                          )" + buttonComponent + R"(]}]})");
    return tmpl ? world->Instantiate(*tmpl, &canvas->transform()) : nullptr;
  }
};

TEST_F(UiControls, AuthoredCallsRunOnClickBeforeTheListeners) {
  GameObject* menu = LoadMenu(R"({"$type": "Button", "onClick": [
      {"target": {"ref": "Target:UiCallTarget"}, "method": "Add", "arg": 3},
      {"target": {"ref": "Target:UiCallTarget"}, "method": "Note", "arg": "clicked"}]})");
  ASSERT_NE(menu, nullptr);
  auto* target = menu->transform().Find("Target")->gameObject().GetComponent<UiCallTarget>();
  auto* button = menu->transform().Find("Button")->gameObject().GetComponent<Button>();
  std::vector<int> seenTotals;
  button->onClick.Add([&] { seenTotals.push_back(target->total); });
  Tap(Screen({0, 0}));
  Tap(Screen({0, 0}));
  EXPECT_EQ(target->total, 6);  // the clone's call reaches the clone's target
  EXPECT_EQ(target->texts, (std::vector<std::string>{"clicked", "clicked"}));
  // Each listener call sees the total with that click's 3 already added; listeners running first
  // would have seen 0 and 3.
  EXPECT_EQ(seenTotals, (std::vector<int>{3, 6}));
}

TEST_F(UiControls, AuthoredCallsToUnknownMethodsAreRefusedAtLoad) {
  EXPECT_EQ(assets->LoadTreeFromText("templates/menu", R"({"components": [{"$type": "UiCallTarget"},
      {"$type": "Button", "onClick": [{"target": {"ref": ".:UiCallTarget"}, "method": "Explode"}]}]})"),
            nullptr);
  // The path in the message counts from zero: component 1 is the Button, and call 0 is its only
  // onClick entry.
  EXPECT_NE(assets->ErrorReport().find(
                "templates/menu.json /components/1/onClick/0/method: UiCallTarget has no method \"Explode\" (it has: Add, Note)"),
            std::string::npos)
      << assets->ErrorReport();
}

TEST_F(UiControls, ATapFlipsAToggleAndReportsTheValue) {
  GameObject* menu = LoadMenu(R"({"$type": "Toggle", "isOn": false,
      "onValueChanged": [{"target": {"ref": "Target:UiCallTarget"}, "method": "Add"}]})");
  ASSERT_NE(menu, nullptr);
  auto* target = menu->transform().Find("Target")->gameObject().GetComponent<UiCallTarget>();
  auto* toggle = menu->transform().Find("Button")->gameObject().GetComponent<Toggle>();
  std::vector<bool> values;
  toggle->onValueChanged.Add([&](bool on) { values.push_back(on); });
  Tap(Screen({0, 0}));
  EXPECT_TRUE(toggle->isOn());
  // Add takes an int, so the toggle's true arrives as 1.
  EXPECT_EQ(target->total, 1);  // the new value, as the call has no argument of its own
  Tap(Screen({0, 0}));
  EXPECT_FALSE(toggle->isOn());
  toggle->SetIsOn(false);  // no change, no event
  toggle->SetIsOnWithoutNotify(true);
  // Only the two taps appear: setting the value it already has and setting it without notifying
  // both leave the listener uncalled.
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

TEST_F(UiControls, AnInputFieldEditsWhileFocusedAndReportsTheEnd) {
  RectTransform* rt = Element("Seed", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
  rt->gameObject().AddComponent<Image>();
  auto* field = rt->gameObject().AddComponent<InputField>();
  RectTransform* label = Element("Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &rt->transform());
  field->textComponent = label->gameObject().AddComponent<Text>();
  field->contentType = InputContentType::INTEGER_NUMBER;
  field->characterLimit = 4;
  std::vector<std::string> submitted, ended;
  field->onSubmit.Add([&](const std::string& s) { submitted.push_back(s); });
  field->onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });

  field->InsertText("12");  // not focused: ignored
  EXPECT_EQ(field->text(), "");
  Tap(Screen({0, 0}));
  ASSERT_TRUE(field->isFocused());
  // Typed text arrives through the input layer; letters are refused, the limit holds.
  Input::TextTyped("-4a2x7");
  // The first text leaves "-427", with the sign counting towards the limit of four. Backspace
  // makes it "-42", and then only one of the two sevens fits, giving "-427" again.
  Input::Backspace();
  Input::TextTyped("77");
  StepFrames(1);
  EXPECT_EQ(field->text(), "-427");
  field->DeleteBackward();
  EXPECT_EQ(field->text(), "-42");
  StepFrames(1);
  // The caret is added to the label alone, after the next frame; the field's own text stays "-42".
  EXPECT_EQ(field->textComponent->text(), "-42|");

  // The key is scheduled for the coming frame, so it must be added before the step. Enter fires
  // both submit and end-edit and drops the focus.
  platform->AddScriptedKey(NextFrame(), Key::Enter, true);
  StepFrames(1);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(submitted, (std::vector<std::string>{"-42"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"-42"}));

  // A tap elsewhere ends an edit without submitting it.
  Tap(Screen({0, 0}));
  ASSERT_TRUE(field->isFocused());
  // 600 is far outside the field, which is only 100 high. The end-edit count rises to two while
  // submit stays at one.
  Tap(Screen({0, 600}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(submitted.size(), 1u);
  EXPECT_EQ(ended.size(), 2u);
}

}  // namespace
}  // namespace sky
