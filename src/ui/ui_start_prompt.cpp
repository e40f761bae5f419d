/*
 * Compares the core state machine's current state with GS_WARMUP on each Update and makes the
 * prompt element's active flag match.
 */
#include "ui/ui_start_prompt.h"

#include "core/core_controller.h"

namespace sky {

void UIStartPrompt::Update() {
  RectTransform* element = prompt.get();
  if (!element) return;
  const CoreController* controller = core.get();
  // A missing controller counts as not waiting, so the prompt is hidden.
  const bool waiting = controller && controller->GameStateMachine.CurrentState() == &controller->GS_WARMUP;
  if (element->gameObject().activeSelf() != waiting) element->gameObject().SetActive(waiting);
}

void UIStartPrompt::Reflect(TypeBuilder<UIStartPrompt>& t) {
  t.Field("core", &UIStartPrompt::core).Field("prompt", &UIStartPrompt::prompt);
}

}  // namespace sky
