/*
 * Sends one string to all the listed interface and world texts. SetText stores the value before
 * writing it, so Awake can write it again once the widgets are gathered.
 */
#include "toolkit/ui/text_wrapper.h"

#include "engine/object/game_object.h"

namespace sky {

void TextWrapper::Awake() {
  if (autoFind) FindTexts();
  // A wrapper written before it woke keeps that text.
  if (!text_.empty()) SetText(text_);
}

void TextWrapper::FindTexts() {
  found_ = true;
  texts.clear();
  worldTexts.clear();
  for (Text* t : GetComponentsInChildren<Text>(true)) texts.emplace_back(t);
  for (WorldText* t : GetComponentsInChildren<WorldText>(true)) worldTexts.emplace_back(t);
}

void TextWrapper::SetText(const std::string& value) {
  text_ = value;
  // FindTexts sets found_, so this gathers at most once; before waking, only widgets already
  // listed are written.
  if (autoFind && !found_ && isAwake()) FindTexts();
  for (const Ref<Text>& t : texts)
    if (Text* label = t.get()) label->SetText(value);
  for (const Ref<WorldText>& t : worldTexts)
    if (WorldText* label = t.get()) label->SetText(value);
}

}  // namespace sky
