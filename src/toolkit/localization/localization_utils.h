#pragma once
#include <string>
#include <string_view>

#include "toolkit/localization/locale_def.h"

namespace sky {

class LocalizationUtils {
 public:
  static constexpr const char* noLocale = "#####";
  static constexpr const char* empty = "";

  // "" for an empty key, "#####" without a locale, the text of the key, or "#key#" when the
  // locale has no such key.
  static std::string Localize(const LocaleDef* locale, std::string_view key);
};

}  // namespace sky
