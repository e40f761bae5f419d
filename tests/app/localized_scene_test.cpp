/*
 * Builds the shipped scene once for each device language and compares the text of the label keyed
 * "touch_to_start" with the words expected there.
 */
#include <gtest/gtest.h>

#include "app/shipped_scene_fixture.h"
#include "engine/ui/text.h"
#include "toolkit/localization/localized_text.h"

namespace sky {
namespace {

// The scene's texts come from the locale of the device's language.
TEST(ShippedSceneTexts, TheStartPromptSpeaksTheDevicesLanguage) {
  struct Case {
    const char* language;
    const char* prompt;
  };
  // The "de" row expects the English words: the prompt falls back to English for that language.
  for (Case c : {Case{"en", "Touch to start"}, Case{"fr", "Touchez pour commencer"}, Case{"de", "Touch to start"}}) {
    SCOPED_TRACE(c.language);
    // The language is a constructor argument, so each case needs its own fixture object; the empty
    // TestBody makes the class concrete.
    struct Scene : test::ShippedScene {
      explicit Scene(const char* language) : ShippedScene(language) {}
      void TestBody() override {}
      using ShippedScene::Frames;
      using ShippedScene::world;
    } scene(c.language);
    scene.Frames(1);
    const LocalizedText* prompt = nullptr;
    for (LocalizedText* t : scene.world->FindObjectsOfType<LocalizedText>(true))
      if (t->key == "touch_to_start") prompt = t;
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetComponent<Text>()->text(), c.prompt);
  }
}

}  // namespace
}  // namespace sky
