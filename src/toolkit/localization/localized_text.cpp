/*
 * Keeps a label in step with the text of a key. Start writes the text and subscribes to language
 * changes, each of which runs ApplyLocalization again, until OnDestroy removes the subscription by
 * its token.
 */
#include "toolkit/localization/localized_text.h"

#include "toolkit/localization/localization_manager.h"
#include "toolkit/localization/localization_utils.h"

namespace sky {

void LocalizedText::Awake() {
  if (!text) text = Ref<TextWrapper>(GetComponent<TextWrapper>());
}

void LocalizedText::Start() {
  // Applied at once because the manager may have raised its event before this component
  // subscribed.
  ApplyLocalization();
  if (LocalizationManager* manager = LocalizationManager::Instance())
    langToken_ = manager->OnLangChanged.Add(this, [this] { ApplyLocalization(); });
}

void LocalizedText::OnDestroy() {
  // The manager may already be gone when this is destroyed.
  if (LocalizationManager* manager = LocalizationManager::Instance()) manager->OnLangChanged.Remove(langToken_);
}

void LocalizedText::ApplyLocalization() {
  std::string content;
  if (!key.empty()) {
    LocalizationManager* manager = LocalizationManager::Instance();
    // Without a manager there is no locale to read.
    content = manager ? manager->Localize(key) : LocalizationUtils::noLocale;
  }
  // An empty key clears the label.
  SetText(content);
}

void LocalizedText::ChangeKey(const std::string& newKey) {
  key = newKey;
  ApplyLocalization();
}

void LocalizedText::SetText(const std::string& content) {
  if (TextWrapper* label = text.get()) label->SetText(content);
}

}  // namespace sky
