#pragma once
#include <string_view>

#include "engine/reflect/enum_table.h"

namespace sky {

// The languages a device may report, by name (authored data names them: "French").
SKY_ENUM(SystemLanguage, Unknown, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish,
         Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian,
         Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian,
         SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese)

// The language of an ISO 639 code ("fr", "fra"); Unknown for a code not listed.
SystemLanguage SystemLanguageFromCode(std::string_view code);

// The device's language (Platform::DeviceLanguage), Unknown when it is not one of the list.
SystemLanguage DeviceSystemLanguage();

}  // namespace sky
