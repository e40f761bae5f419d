/*
 * Edits one line of UTF-8 text and reports each stage of the edit. A click focuses the field and
 * registers it with the event system; typing and deleting then build a new string and pass it to
 * SetText, which raises onValueChanged only on a real change. Submit, disabling the field and a
 * direct call all end the edit through DeactivateInputField. LateUpdate copies the state into the
 * visible text and placeholder.
 */
#include "engine/ui/input_field.h"

#include "engine/render/font_atlas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace sky {
namespace {

size_t CodepointCount(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) DecodeUtf8(s, i);
  return n;
}

}  // namespace

void InputField::SetTextWithoutNotify(const std::string& text) { text_ = text; }

void InputField::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  onValueChanged.Raise(text_);
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  if (EventSystem* es = EventSystem::Current(world())) es->SetFocusedInputField(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before any listener runs, so a listener that ends the edit again returns at once.
  focused_ = false;
  if (EventSystem* es = EventSystem::Current(world()); es && es->focusedInputField() == this)
    es->SetFocusedInputField(nullptr);
  // A copy, so both notifications carry the same text even if the first one changes the field.
  const std::string text = text_;
  InvokeAll(onEndEditCalls, MethodArg(text));
  onEndEdit.Raise(text);
}

bool InputField::Accepts(uint32_t cp, const std::string& before) const {
  // Refuses control characters, so a line break in inserted text is dropped.
  if (cp < 32 || cp == 0x7F) return false;
  const bool digit = cp >= '0' && cp <= '9';
  switch (contentType) {
    case InputContentType::STANDARD: return true;
    case InputContentType::INTEGER_NUMBER: return digit || (cp == '-' && before.empty());
    case InputContentType::DECIMAL_NUMBER:
      return digit || (cp == '-' && before.empty()) || (cp == '.' && before.find('.') == std::string::npos);
  }
  return false;
}

void InputField::InsertText(std::string_view utf8) {
  if (!focused_) return;
  std::string next = text_;
  size_t count = CodepointCount(next);
  for (size_t i = 0; i < utf8.size();) {
    const size_t start = i;
    const uint32_t cp = DecodeUtf8(utf8, i);
    if (characterLimit > 0 && count >= size_t(characterLimit)) break;
    // Checked against the text built so far: "1.2.3" typed into an empty decimal field becomes
    // "1.23".
    if (!Accepts(cp, next)) continue;
    next.append(utf8.substr(start, i - start));
    ++count;
  }
  SetText(next);
}

void InputField::DeleteBackward() {
  if (!focused_ || text_.empty()) return;
  // For a two-byte character, the cut starts on its second byte and steps back to the first, so
  // both go.
  size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 sequence
  SetText(text_.substr(0, cut));
}

void InputField::Submit() {
  if (!focused_) return;
  const std::string text = text_;
  InvokeAll(onSubmitCalls, MethodArg(text));
  onSubmit.Raise(text);
  // Does nothing if a submit listener has already ended the edit.
  DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  if (Text* t = textComponent.get()) {
    const std::string shown = focused_ ? text_ + "|" : text_;
    if (t->text() != shown) t->SetText(shown);
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty() && !focused_);
}

void InputField::OnDisable() {
  // Disabling a field during an edit still raises onEndEdit.
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace sky
