#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/event.h"
#include "engine/reflect/reflect.h"
#include "toolkit/localization/composite_format.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/unique_instance.h"

namespace sky {

// Picks the locale of the device's language (else the first of the list) and looks texts up
// in it. Every language choice is announced through OnLangChanged.
class LocalizationManager : public UniqueInstance<LocalizationManager> {
 public:
  const LocalesList* localesList = nullptr;  // authored
  bool autoSetLang = true;                   // authored: choose from the device language at creation
  bool showDebug = false;                    // authored

  Event<> OnLangChanged;

  const LocaleDef* CurrentLocale() const { return currentLocale_; }

  // Unknown stands for the device's language.
  void SetLanguage(SystemLanguage lang);
  std::string Localize(std::string_view key) const;
  // The text of `key` used as a composite format; the text unformatted, with a warning, when it
  // does not fit the arguments.
  std::string LocalizeFormat(std::string_view key, const std::vector<FormatArg>& args) const;
  void TestLocale(const LocaleDef* locale);

  void AwakeInstance() override;

  static void Reflect(TypeBuilder<LocalizationManager>& t) {
    t.Field("localesList", &LocalizationManager::localesList).Field("autoSetLang", &LocalizationManager::autoSetLang);
    t.Field("showDebug", &LocalizationManager::showDebug);
  }

 private:
  const LocaleDef* currentLocale_ = nullptr;
};

}  // namespace sky
