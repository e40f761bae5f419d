#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/event.h"
#include "engine/ui/persistent_call.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace sky {

SKY_ENUM(InputContentType, STANDARD, INTEGER_NUMBER, DECIMAL_NUMBER)

// A one-line text entry. A tap focuses it (it then accepts typed text); Enter or Submit()
// raises onSubmit then ends the edit; a tap elsewhere ends the edit. onEndEdit follows every
// end of an edit. Authored calls ("onSubmit", "onEndEdit" in data) get the text when they
// carry no argument of their own.
class InputField : public Selectable {
 public:
  Ref<Text> textComponent;   // shows the text
  Ref<Graphic> placeholder;  // shown while the text is empty and the field is not focused
  int characterLimit = 0;    // 0: no limit (in characters)
  InputContentType contentType = InputContentType::STANDARD;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onSubmit;
  Event<const std::string&> onEndEdit;
  std::vector<PersistentCall> onSubmitCalls;
  std::vector<PersistentCall> onEndEditCalls;

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);  // raises onValueChanged when it changes
  void SetTextWithoutNotify(const std::string& text);

  // True while the field is being edited and takes typed text.
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();  // ends the edit (onEndEdit) when focused

  // Typed text (UTF-8) for the focused field; characters the content type refuses and those
  // past the limit are dropped.
  void InsertText(std::string_view utf8);
  void DeleteBackward();
  void Submit();

  void OnPointerClick(const PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<InputField>& t) {
    t.template Base<Selectable>();
    t.Field("text", &InputField::text_, Range(0, kMaxTextLength))
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit, Range(0, 100000))
        .Field("contentType", &InputField::contentType)
        .Field("onSubmit", &InputField::onSubmitCalls)
        .Field("onEndEdit", &InputField::onEndEditCalls);
    t.Method("SetText", &InputField::SetText);
    t.Method("ActivateInputField", &InputField::ActivateInputField);
  }

 private:
  bool Accepts(uint32_t codepoint, const std::string& before) const;

  std::string text_;
  bool focused_ = false;
};

}  // namespace sky
