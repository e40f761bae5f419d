/*
 * Drives a core through its run states and checks, one frame after each change, that the start
 * prompt is active in warm-up and inactive otherwise. The component sits on the parent of the
 * object it switches, so hiding the prompt does not deactivate the component itself.
 */
#include "ui/ui_start_prompt.h"

#include <gtest/gtest.h>

#include "core/core_test_support.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace sky {
namespace {

class StartPrompt : public test::CoreFixture {
 protected:
  StartPrompt() {
    GameObject* go = Make("Prompt", &root->transform());
    ui = go->AddComponent<UIStartPrompt>();
    GameObject* line = Make("touch_to_start", &go->transform());
    ui->core = Ref<CoreController>(core);
    ui->prompt = Ref<RectTransform>(line->AddComponent<RectTransform>());
  }
  bool Shown() const { return ui->prompt->gameObject().activeSelf(); }
  UIStartPrompt* ui = nullptr;
};

TEST_F(StartPrompt, ShowsOnlyWhileTheRunWaitsForItsFirstTouch) {
  struct Case {
    const char* state;
    bool shown;
  };
  // One core goes through the rows in order, so the final warm-up checks that the prompt comes
  // back after a finished run.
  const Case cases[] = {{"none", false},          {"GS_WARMUP", true}, {"GS_STARTED", false},
                        {"GS_GAME_OVER", false}, {"GS_WON", false},   {"GS_WARMUP", true}};
  for (const Case& c : cases) {
    const std::string state = c.state;
    if (state == "GS_WARMUP") core->Warmup(0);
    if (state == "GS_STARTED") core->Go();
    if (state == "GS_GAME_OVER") core->GameOver();
    if (state == "GS_WON") core->Win();  // after a game over: stays over
    StepFrames(1);
    EXPECT_EQ(Shown(), c.shown) << c.state;
  }
}

}  // namespace
}  // namespace sky
