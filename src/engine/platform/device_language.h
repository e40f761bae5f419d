#pragma once
#include <string>
#include <string_view>

namespace sky {

// The lower-case language code of a locale name such as "fr_FR.UTF-8", "en-GB" or "de";
// empty for names that carry no language ("C", "POSIX", "").
std::string LanguageFromLocaleName(std::string_view name);

// The user's preferred language: SDL's preferred locales, else $LANG, else "en".
std::string SystemDeviceLanguage();

}  // namespace sky
