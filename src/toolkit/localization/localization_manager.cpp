/*
 * Chooses the current locale and serves texts from it. SetLanguage and TestLocale both replace the
 * locale first and raise OnLangChanged afterwards, so listeners that look their texts up again
 * already get the new language.
 */
#include "toolkit/localization/localization_manager.h"

#include "engine/log/log.h"
#include "toolkit/localization/localization_utils.h"

namespace sky {

void LocalizationManager::AwakeInstance() {
  if (Instance() == this && autoSetLang) SetLanguage(DeviceSystemLanguage());
}

void LocalizationManager::SetLanguage(SystemLanguage lang) {
  // With no list or an empty one, the current locale stays null and no event is raised.
  currentLocale_ = nullptr;
  if (!localesList || localesList->locales.empty()) {
    Log::Error("No locale defined");
    return;
  }
  if (lang == SystemLanguage::Unknown) lang = DeviceSystemLanguage();
  // When two locales serve the same language, the earlier one wins.
  for (const LocaleDef* locale : localesList->locales)
    if (locale && locale->language == lang) {
      currentLocale_ = locale;
      break;
    }
  if (!currentLocale_) {
    // The first entry may itself be null, hence the check in the log line below.
    currentLocale_ = localesList->locales.front();
    Log::Info("No specific locale found for language" + std::string(EnumName(lang)) + ". Using default : " +
              std::string(currentLocale_ ? EnumName(currentLocale_->language) : "none"));
  }
  OnLangChanged.Raise();
}

std::string LocalizationManager::Localize(std::string_view key) const {
  return LocalizationUtils::Localize(currentLocale_, key);
}

std::string LocalizationManager::LocalizeFormat(std::string_view key, const std::vector<FormatArg>& args) const {
  const std::string text = Localize(key);
  std::string formatted;
  if (FormatComposite(text, args, formatted)) return formatted;
  Log::Warning("Locale key " + std::string(key) + " does not match the required format");
  return text;
}

void LocalizationManager::TestLocale(const LocaleDef* locale) {
  currentLocale_ = locale;
  OnLangChanged.Raise();
}

}  // namespace sky
