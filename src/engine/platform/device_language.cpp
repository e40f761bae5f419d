#include "engine/platform/device_language.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif

#include <cctype>
#include <cstdlib>

namespace sky {

std::string LanguageFromLocaleName(std::string_view name) {
  std::string code;
  for (char ch : name) {
    if (ch == '_' || ch == '-' || ch == '.' || ch == '@') break;
    if (!std::isalpha(static_cast<unsigned char>(ch))) return {};
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  // ISO 639 codes have two or three letters; "C" and "POSIX" are not languages.
  if (code.size() < 2 || code.size() > 3) return {};
  return code;
}

std::string SystemDeviceLanguage() {
#ifndef __EMSCRIPTEN__  // the browser's own language is WebPlatform's to read
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string code;
    for (SDL_Locale* l = locales; l->language && code.empty(); ++l) code = LanguageFromLocaleName(l->language);
    SDL_free(locales);
    if (!code.empty()) return code;
  }
#endif
  if (const char* lang = std::getenv("LANG")) {
    std::string code = LanguageFromLocaleName(lang);
    if (!code.empty()) return code;
  }
  return "en";
}

}  // namespace sky
