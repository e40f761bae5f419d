/*
 * Checks how a language is chosen, how keys become text and how faulty locale files are reported.
 * LocalizationManager picks a LocaleDef from its list by the device language and announces the
 * change; LocalizedText listens and rewrites its label. Format strings are tested on their own
 * through FormatComposite and CheckCompositeFormat, and locale loading through scratch asset files
 * with exact fault messages.
 */
#include <gtest/gtest.h>

#include "engine/platform/headless_platform.h"
#include "support/scratch_assets.h"
#include "support/test_world.h"
#include "toolkit/localization/composite_format.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/localization/localization_utils.h"
#include "toolkit/localization/localized_text.h"

namespace sky {
namespace {

// Builds a locale in memory, without the checks that loading from a file makes.
LocaleDef Locale(SystemLanguage language, const std::string& code,
                 std::vector<std::pair<std::string, std::string>> texts) {
  LocaleDef d;
  d.language = language;
  d.languageCode = code;
  for (auto& [k, v] : texts) d.keys.Set(k, v);
  return d;
}

class ToolkitLocalization : public test::TestWorld {
 protected:
  ToolkitLocalization() {
    // "odd" asks for argument 1 while the tests pass a single argument, number 0, so formatting it
    // has to fail.
    english = Locale(SystemLanguage::English, "en", {{"play", "Play"}, {"level", "Level {0}"}, {"odd", "Wave {1}"}});
    french = Locale(SystemLanguage::French, "fr", {{"play", "Jouer"}, {"level", "Niveau {0}"}, {"odd", "Vague {1}"}});
    // The order matters, since the first locale is the fallback. The list holds pointers, so both
    // locales must live as long as it does.
    list.locales = {&english, &french};
  }
  // The object stays inactive until the list, the flag and the listener are in place. The language
  // is chosen on activation, and a listener added later would miss that first announcement.
  LocalizationManager* Manager(const LocalesList* locales, bool autoSetLang = true) {
    GameObject* go = Make("Localization", nullptr, false);
    auto* m = go->AddComponent<LocalizationManager>();
    m->localesList = locales;
    m->autoSetLang = autoSetLang;
    m->OnLangChanged.Add([this] { ++changes; });
    go->SetActive(true);
    return m;
  }

  HeadlessPlatform device;
  LocaleDef english, french;
  LocalesList list;
  int changes = 0;
};

TEST_F(ToolkitLocalization, TheDeviceLanguagePicksItsLocaleAndAnyOtherFallsBackToTheFirst) {
  struct Case {
    const char* device;
    const LocaleDef* expected;
    const char* line;  // the fallback line, or nothing
  };
  const Case cases[] = {
      {"fr", &french, nullptr},
      {"en", &english, nullptr},
      {"de", &english, "No specific locale found for languageGerman. Using default : English"},
      {"xx", &english, "No specific locale found for languageUnknown. Using default : English"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    // A new world drops the manager of the previous row, so the one change counted below belongs
    // to this row's manager.
    world = std::make_unique<World>();
    log.Clear();
    changes = 0;
    device.SetDeviceLanguage(c.device);
    LocalizationManager* m = Manager(&list);
    EXPECT_EQ(m->CurrentLocale(), c.expected);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(log.Texts(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
  }
}

TEST_F(ToolkitLocalization, WithoutLocalesNothingIsChosenAndNothingAnnounced) {
  LocalesList none;
  for (const LocalesList* locales : {static_cast<const LocalesList*>(&none), static_cast<const LocalesList*>(nullptr)}) {
    world = std::make_unique<World>();
    log.Clear();
    changes = 0;
    LocalizationManager* m = Manager(locales);
    EXPECT_EQ(m->CurrentLocale(), nullptr);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"No locale defined"});
    // Without a locale there is nothing to look in, and a fixed row of signs is shown in place of
    // the key. With a locale that lacks the key, the key itself is shown between signs.
    EXPECT_EQ(m->Localize("play"), "#####");
    EXPECT_EQ(m->Localize(""), "");
  }
}

TEST_F(ToolkitLocalization, KeysLookUpTheirTextOrShowThemselvesBetweenNumberSigns) {
  struct Case {
    const LocaleDef* locale;
    const char* key;
    const char* text;
  };
  // Lookup is case-sensitive: English has "play", so "Play" counts as missing and comes back as
  // "#Play#".
  const Case cases[] = {
      {&french, "play", "Jouer"}, {&french, "missing", "#missing#"}, {&french, "", ""},
      {nullptr, "", ""},          {nullptr, "play", "#####"},        {&english, "Play", "#Play#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(LocalizationUtils::Localize(c.locale, c.key), c.text);
  }
}

TEST_F(ToolkitLocalization, FormattedTextsFillTheirPlaceholdersOrComeBackRawWithAWarning) {
  device.SetDeviceLanguage("fr");
  LocalizationManager* m = Manager(&list);
  EXPECT_EQ(m->LocalizeFormat("level", {7}), "Niveau 7");
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
  // The raw text is returned with its placeholder still in it, so a label shows something readable
  // while the log names the key.
  EXPECT_EQ(m->LocalizeFormat("odd", {7}), "Vague {1}");
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"Locale key odd does not match the required format"});
  EXPECT_EQ(m->LocalizeFormat("missing", {1}), "#missing#");
}

TEST(CompositeFormatTest, PlaceholdersWidthsAndNumberFormats) {
  struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* out;  // null: refused
  };
  // Doubled braces stand for literal ones, so "{{{0}}}" with 5 gives "{", "5", "}". D pads with
  // zeros after the sign, turning -5 into "-05", and refuses a fraction. F0 turns the tie 2.5 into
  // 2, not 3. A positive width aligns right and a negative one left. Text ignores a number format,
  // and an index past the arguments is refused.
  const Case cases[] = {
      {"{0} coins", {12}, "12 coins"},
      {"{1} / {0}", {3, "ten"}, "ten / 3"},
      {"{{{0}}}", {5}, "{5}"},
      {"{0:D3}", {7}, "007"},
      {"{0:D2}", {-5}, "-05"},
      {"{0:F2}", {1.5}, "1.50"},
      {"{0:F0}", {2.5f}, "2"},
      {"{0:N0}", {1234567}, "1,234,567"},
      {"{0:N1}", {-1234.56}, "-1,234.6"},
      {"x{0}", {1.25f}, "x1.25"},
      {"[{0,4}]", {42}, "[  42]"},
      {"[{0,-4}]", {42}, "[42  ]"},
      {"{0:D2}", {"text"}, "text"},
      {"no placeholder", {}, "no placeholder"},
      {"{1}", {1}, nullptr},
      {"{0:D3}", {1.5}, nullptr},
      {"{0}", {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    std::string out;
    const bool ok = FormatComposite(c.format, c.args, out);
    EXPECT_EQ(ok, c.out != nullptr);
    // On refusal the output is left unchecked, so callers should go by the returned flag and not
    // by the string.
    if (c.out) EXPECT_EQ(out, c.out);
  }
  // This check sees no arguments and judges the syntax alone, which is why "{1}" is missing from
  // the list: it parses, and fails only when too few arguments come with it.
  for (const char* bad : {"{", "}", "{x}", "{0", "{0:Q}", "{0,}", "{-1}", "{0:D99}", "a } b"}) {
    SCOPED_TRACE(bad);
    std::string why;
    EXPECT_FALSE(CheckCompositeFormat(bad, why));
    EXPECT_FALSE(why.empty());
  }
}

TEST_F(ToolkitLocalization, ALocalizedLabelFollowsTheLanguage) {
  LocalizationManager* m = Manager(&list);
  GameObject* label = Make("Label", nullptr, false);
  label->AddComponent<Text>();
  label->AddComponent<TextWrapper>();
  auto* localized = label->AddComponent<LocalizedText>();
  localized->key = "play";
  label->SetActive(true);
  StepFrames(1);
  Text* text = label->GetComponent<Text>();
  EXPECT_EQ(text->text(), "Play");
  // No frame is stepped from here on, so the label has to be rewritten within each call itself.
  m->TestLocale(&french);
  EXPECT_EQ(text->text(), "Jouer");
  localized->ChangeKey("");
  EXPECT_EQ(text->text(), "");
  // A label looks its key up without arguments, so the placeholder stays visible as "{0}".
  localized->ChangeKey("level");
  EXPECT_EQ(text->text(), "Niveau {0}");
  m->SetLanguage(SystemLanguage::English);
  EXPECT_EQ(text->text(), "Level {0}");
}

TEST(LocaleLoadTest, FaultyLocaleFilesAreRefusedWithTheirFileAndPointer) {
  // These are plain tests without the world fixture, so the types named by "$type" are registered
  // here before loading.
  test::RegisterAllTypesOnce();
  struct Case {
    const char* name;
    const char* en;
    const char* fr;
    std::vector<std::string> faults;  // "file pointer: message" of each
  };
  // The first three faults belong to a single file. The last one shows up only when locales are
  // compared, so it is reported on the list, at index 1 for the French locale that lacks "quit".
  const Case cases[] = {
      {"a key written twice", R"({"$type": "LocaleDef", "keys": {"play": "Play", "play": "Go"}})",
       R"({"$type": "LocaleDef", "keys": {"play": "Jouer"}})", {"en /keys/play: duplicate key \"play\""}},
      {"a text that is not a string", R"({"$type": "LocaleDef", "keys": {"play": 3}})",
       R"({"$type": "LocaleDef", "keys": {"play": "Jouer"}})",
       {"en /keys/play: expected a text (a string), got 3"}},
      {"a placeholder that does not parse", R"({"$type": "LocaleDef", "keys": {"play": "Play"}})",
       R"({"$type": "LocaleDef", "keys": {"play": "Jouer {0"}})",
       {"fr /keys/play: the text is not a valid format: a placeholder is not closed with '}'"}},
      {"a key only one locale has", R"({"$type": "LocaleDef", "keys": {"play": "Play", "quit": "Quit"}})",
       R"({"$type": "LocaleDef", "keys": {"play": "Jouer"}})",
       {"a_list /locales/1: defs/locales/fr has no text for the key \"quit\" of defs/locales/en"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchAssets scratch("locales");
    scratch.Write("defs/locales/en.json", c.en);
    scratch.Write("defs/locales/fr.json", c.fr);
    // Sorted before the locales it names: the key check still sees them loaded.
    scratch.Write("defs/a_list.json", R"({"$type": "LocalesList", "locales": ["defs/locales/en", "defs/locales/fr"]})");
    std::vector<std::string> faults;
    for (const AssetError& e : scratch.Load()) {
      // Keeps the part after the last slash, then drops the five characters of ".json", so a path
      // ending in "/en.json" is compared as "en".
      const std::string file = e.file.substr(e.file.find_last_of('/') + 1);
      faults.push_back(file.substr(0, file.size() - 5) + " " + e.pointer + ": " + e.message);
    }
    EXPECT_EQ(faults, c.faults);
  }
}

}  // namespace
}  // namespace sky
