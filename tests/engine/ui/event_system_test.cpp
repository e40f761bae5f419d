/*
 * Sends touches at canvas positions through the event system and checks which control reacts. A
 * touch goes to the topmost element under it, and from there to a control that handles it, so most
 * tests stack or nest elements and compare click counts. Counts add up over a test, so each
 * expectation includes the taps before it. RaycastAll and the pointer-over queries are checked
 * directly as well, since the game can ask them without a click taking place.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_input_blocker.h"
#include "ui_scene.h"

namespace sky {
namespace {

using test::UiScene;

// Records what a hold-style control receives.
class PressRecorder : public Component, public PointerHandler {
 public:
  // One list for all three callbacks, so a test can check their order as well as their number.
  std::vector<std::string> seen;
  void OnPointerDown(const PointerEventData&) override { seen.push_back("down"); }
  void OnPointerUp(const PointerEventData&) override { seen.push_back("up"); }
  void OnPointerClick(const PointerEventData&) override { seen.push_back("click"); }
};

class UiEvents : public UiScene {
 protected:
  // Looks the button up with find, so asking about a button that was never clicked gives 0 and
  // adds no entry to the map.
  int Clicks(Button* b) {
    auto it = clicks.find(b);
    return it == clicks.end() ? 0 : it->second;
  }
  // The listener captures the fixture and the button by pointer and is the only thing that raises
  // the count; a button not passed here stays at 0 whatever happens to it.
  void Count(Button* b) {
    b->onClick.Add([this, b] { ++clicks[b]; });
  }
  std::map<Button*, int> clicks;
};

TEST_F(UiEvents, ATapLandsOnTheTopmostButtonOnly) {
  // Lower spans x from -200 to 200 and Upper from -50 to 350, so x = 100 hits both and x = -150
  // hits Lower alone.
  Button* lower = MakeButton("Lower", {0, 0}, {400, 400});
  Button* upper = MakeButton("Upper", {150, 0}, {400, 400});  // drawn later: on top
  Count(lower);
  Count(upper);

  Tap(Screen({100, 0}));  // where they overlap
  EXPECT_EQ(Clicks(upper), 1);
  EXPECT_EQ(Clicks(lower), 0);

  Tap(Screen({-150, 0}));  // only the lower one is there
  EXPECT_EQ(Clicks(lower), 1);
  EXPECT_EQ(Clicks(upper), 1);

  // Drawing order decides: the lower button moved last in its parent comes on top.
  lower->transform().SetSiblingIndex(1);
  Tap(Screen({100, 0}));
  EXPECT_EQ(Clicks(lower), 2);
  EXPECT_EQ(Clicks(upper), 1);

  // A canvas of a higher sorting order is above the whole first one.
  Canvas* overlay = Make("Overlay")->AddComponent<Canvas>();
  overlay->sortingOrder = 5;
  // Spans x from 75 to 125, so the tap at 100 lands on all three buttons and only the canvas order
  // can pick this one.
  Button* top = MakeButton("Top", {100, 0}, {50, 50}, &overlay->transform());
  Count(top);
  Tap(Screen({100, 0}));
  EXPECT_EQ(Clicks(top), 1);
  EXPECT_EQ(Clicks(lower), 2);
}

TEST_F(UiEvents, ACoveringPanelTakesThePressFromAButtonBelow) {
  Button* button = MakeButton("Button", {0, 0}, {200, 200});
  Count(button);
  // Anchors from 0 to 1 with no offset stretch the panel over the whole canvas. It is created
  // after the button and so lies above it.
  RectTransform* panel = Element("Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Image* panelImage = panel->gameObject().AddComponent<Image>();
  Tap(Screen({0, 0}));
  EXPECT_EQ(Clicks(button), 0);

  panelImage->raycastTarget = false;  // a picture that lets touches through
  Tap(Screen({0, 0}));
  EXPECT_EQ(Clicks(button), 1);
}

TEST_F(UiEvents, AClickNeedsTheReleaseOverThePressedElement) {
  Button* a = MakeButton("A", {-300, 0}, {200, 200});
  Button* b = MakeButton("B", {300, 0}, {200, 200});
  Count(a);
  Count(b);
  Down(Screen({-300, 0}));
  EXPECT_TRUE(a->isPressed());
  Move(Screen({300, 0}));
  // A was pressed but is not under the release, and B is under the release but was never pressed,
  // so neither clicks. The release still has to clear A's pressed state.
  Up(Screen({300, 0}));
  EXPECT_EQ(Clicks(a), 0);
  EXPECT_EQ(Clicks(b), 0);
  EXPECT_FALSE(a->isPressed());

  // A press that wanders off and comes back still clicks.
  Down(Screen({-300, 0}));
  Move(Screen({0, 0}));
  // Not the point of the press, but still inside A, which spans -400 to -200 across and -100 to
  // 100 up.
  Up(Screen({-320, 20}));
  EXPECT_EQ(Clicks(a), 1);
}

TEST_F(UiEvents, TextOverAButtonPassesThePressToTheButton) {
  Button* b = MakeButton("B", {0, 0}, {300, 100});
  Count(b);
  // The label fills the button and is drawn after it, so the touch meets the text first. The text
  // handles no press itself, and the button above it in the hierarchy gets it.
  RectTransform* label = Element("Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &b->transform());
  label->gameObject().AddComponent<Text>()->SetText("Play");
  Tap(Screen({0, 0}));
  EXPECT_EQ(Clicks(b), 1);
}

TEST_F(UiEvents, ControlsThatDoNotRespondStillHoldThePress) {
  Button* lower = MakeButton("Lower", {0, 0}, {300, 300});
  Button* upper = MakeButton("Upper", {0, 0}, {300, 300});
  Count(lower);
  Count(upper);
  // The upper button still counts as hit. If it were skipped, the press would fall through and
  // click the lower one.
  upper->interactable = false;
  Tap(Screen({0, 0}));
  EXPECT_EQ(Clicks(upper), 0);
  EXPECT_EQ(Clicks(lower), 0);

  upper->interactable = true;
  // The group sits on the canvas object, so it covers both buttons. Its flag wins over the
  // button's own, which has just been set back to true.
  CanvasGroup* group = canvas->gameObject().AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap(Screen({0, 0}));
  EXPECT_EQ(Clicks(upper), 0);

  // A group that stops ray casts lets touches fall to the game.
  group->interactable = true;
  group->blocksRaycasts = false;
  Tap(Screen({0, 0}));
  EXPECT_EQ(Clicks(upper), 0);
  // The count alone would be 0 for a held press too; this query shows that nothing under the
  // canvas takes the touch any more.
  EXPECT_FALSE(events->IsPointerOverBlockingElement(Screen({0, 0})));
}

TEST_F(UiEvents, HoldHandlersGetDownAndUpNextToTheButton) {
  Button* b = MakeButton("Hold", {0, 0}, {200, 200});
  auto* recorder = b->gameObject().AddComponent<PressRecorder>();
  Count(b);
  Down(Screen({0, 0}));
  // Holding for several frames must not repeat the down call.
  StepFrames(3);  // held
  EXPECT_EQ(recorder->seen, (std::vector<std::string>{"down"}));
  Up(Screen({0, 0}));
  EXPECT_EQ(recorder->seen, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(Clicks(b), 1);
}

TEST_F(UiEvents, ATouchOnAControlIsBlocked) {
  MakeButton("Button", {-300, 500}, {200, 200});
  Element("Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 500}, {200, 200})->gameObject().AddComponent<Image>();
  RectTransform* blocker = Element("Blocker", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -500}, {200, 200});
  // An invisible image is still a ray cast target: the table below expects one hit here.
  blocker->gameObject().AddComponent<Image>()->color = kClear;
  blocker->gameObject().AddComponent<UIInputBlocker>();
  RectTransform* toggle = Element("Toggle", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, -500}, {200, 200});
  toggle->gameObject().AddComponent<Image>();
  toggle->gameObject().AddComponent<Toggle>();
  StepFrames(1);
  struct Case {
    glm::vec2 at;
    bool blocked;
    // Separate from blocked, since an element can be hit without blocking: the plain picture gives
    // one hit and false.
    size_t hits;
  };
  const Case cases[] = {
      {{-300, 500}, true, 1},   // the button
      {{300, 500}, false, 1},   // a picture is no control
      {{0, -500}, true, 1},     // a marked blocker
      {{300, -500}, true, 1},   // a toggle is a control too
      {{0, 0}, false, 0},       // nothing
  };
  std::vector<RaycastResult> hits;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
    EXPECT_EQ(events->IsPointerOverBlockingElement(Screen(c.at)), c.blocked);
    // The same vector serves all cases, so the call has to replace its contents; the last case
    // expects 0 after a case that left 1.
    events->RaycastAll(Screen(c.at), hits);
    EXPECT_EQ(hits.size(), c.hits);
  }

  // While a touch that began on the button is held, the pointer is over the interface.
  Down(Screen({-300, 500}));
  EXPECT_TRUE(events->IsPointerOverGameObject());
  Up(Screen({-300, 500}));
  // The pointer state is read only after a further frame has run past the release.
  StepFrames(1);
  EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(UiEvents, RaycastAllListsEveryElementTopmostFirst) {
  RectTransform* back = Element("Back", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  back->gameObject().AddComponent<Image>();
  // Back holds Button, which holds Label. Children are drawn over their parents, so the hits come
  // in the reverse of that order.
  Button* b = MakeButton("Button", {0, 0}, {200, 200}, &back->transform());
  RectTransform* label = Element("Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &b->transform());
  label->gameObject().AddComponent<Text>();
  StepFrames(1);
  std::vector<RaycastResult> hits;
  events->RaycastAll(Screen({0, 0}), hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->name(), "Label");
  EXPECT_EQ(hits[1].gameObject->name(), "Button");
  EXPECT_EQ(hits[2].gameObject->name(), "Back");

  // Switching the button off takes its label out too, and the very next ray cast must show it,
  // with no frame in between.
  b->gameObject().SetActive(false);
  events->RaycastAll(Screen({0, 0}), hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject->name(), "Back");
}

}  // namespace
}  // namespace sky
