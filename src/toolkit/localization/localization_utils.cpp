/*
 * Looks a key up in a locale, falling back to a visible marker when either is missing.
 */
#include "toolkit/localization/localization_utils.h"

namespace sky {

std::string LocalizationUtils::Localize(const LocaleDef* locale, std::string_view key) {
  if (key.empty()) return empty;
  if (!locale) return noLocale;
  if (const std::string* text = locale->keys.Find(key)) return *text;
  return "#" + std::string(key) + "#";
}

}  // namespace sky
