/*
 * Turns two- and three-letter ISO 639 codes into SystemLanguage values by searching one fixed
 * table from the top, and applies the same lookup to the code that the current Platform reports.
 */
#include "engine/platform/system_language.h"

#include <string>

#include "engine/platform/platform.h"

namespace sky {
namespace {

struct Code {
  const char* two;
  const char* three;
  SystemLanguage language;
};

// Several rows may share a language: "no", "nb" and "nn" all give Norwegian, and "sh", "sr" and
// "hr" all give SerboCroatian. A language therefore does not lead back to a single code.
// Three-letter codes are listed in one form only, such as "deu" but not "ger".
constexpr Code kCodes[] = {
    {"af", "afr", SystemLanguage::Afrikaans}, {"ar", "ara", SystemLanguage::Arabic},
    {"eu", "eus", SystemLanguage::Basque},    {"be", "bel", SystemLanguage::Belarusian},
    {"bg", "bul", SystemLanguage::Bulgarian}, {"ca", "cat", SystemLanguage::Catalan},
    {"zh", "zho", SystemLanguage::Chinese},   {"cs", "ces", SystemLanguage::Czech},
    {"da", "dan", SystemLanguage::Danish},    {"nl", "nld", SystemLanguage::Dutch},
    {"en", "eng", SystemLanguage::English},   {"et", "est", SystemLanguage::Estonian},
    {"fo", "fao", SystemLanguage::Faroese},   {"fi", "fin", SystemLanguage::Finnish},
    {"fr", "fra", SystemLanguage::French},    {"de", "deu", SystemLanguage::German},
    {"el", "ell", SystemLanguage::Greek},     {"he", "heb", SystemLanguage::Hebrew},
    {"hu", "hun", SystemLanguage::Hungarian}, {"is", "isl", SystemLanguage::Icelandic},
    {"id", "ind", SystemLanguage::Indonesian}, {"it", "ita", SystemLanguage::Italian},
    {"ja", "jpn", SystemLanguage::Japanese},  {"ko", "kor", SystemLanguage::Korean},
    {"lv", "lav", SystemLanguage::Latvian},   {"lt", "lit", SystemLanguage::Lithuanian},
    {"no", "nor", SystemLanguage::Norwegian}, {"nb", "nob", SystemLanguage::Norwegian},
    {"nn", "nno", SystemLanguage::Norwegian}, {"pl", "pol", SystemLanguage::Polish},
    {"pt", "por", SystemLanguage::Portuguese}, {"ro", "ron", SystemLanguage::Romanian},
    {"ru", "rus", SystemLanguage::Russian},   {"sh", "hbs", SystemLanguage::SerboCroatian},
    {"sr", "srp", SystemLanguage::SerboCroatian}, {"hr", "hrv", SystemLanguage::SerboCroatian},
    {"sk", "slk", SystemLanguage::Slovak},    {"sl", "slv", SystemLanguage::Slovenian},
    {"es", "spa", SystemLanguage::Spanish},   {"sv", "swe", SystemLanguage::Swedish},
    {"th", "tha", SystemLanguage::Thai},      {"tr", "tur", SystemLanguage::Turkish},
    {"uk", "ukr", SystemLanguage::Ukrainian}, {"vi", "vie", SystemLanguage::Vietnamese},
};

}  // namespace

SystemLanguage SystemLanguageFromCode(std::string_view code) {
  // The whole text must match, case included: "fr" and "fra" give French, while "FR", "fr-FR" and
  // an empty code fall through to Unknown.
  for (const Code& c : kCodes)
    if (code == c.two || code == c.three) return c.language;
  return SystemLanguage::Unknown;
}

// The returned string lives until the end of this statement, long enough for the view made from
// it.
SystemLanguage DeviceSystemLanguage() { return SystemLanguageFromCode(Platform::Current().DeviceLanguage()); }

}  // namespace sky
