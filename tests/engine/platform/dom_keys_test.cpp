/*
 * Checks how a browser's key events become engine keys and typed text. The two are separate
 * questions about the same event: KeyFromDom weighs the key's value and its physical code, while
 * TypedTextOfDomKey looks at the value alone.
 */
#include "engine/platform/dom_keys.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(DomKeys, LettersFollowTheLayoutNamedKeysThePhysicalKey) {
  struct Case {
    const char* key;
    const char* code;
    std::optional<Key> expected;
  };
  // For letters the value wins over the code: "m" on the Semicolon key is M. A letter without an
  // engine key gives nullopt, so "z" on KeyW does not fall back to W.
  const Case cases[] = {
      {"r", "KeyR", Key::R},         {"R", "KeyR", Key::R},          {"q", "KeyA", Key::Q},  // AZERTY's Q
      {"a", "KeyQ", Key::A},         {"u", "KeyU", Key::U},          {"l", "KeyL", Key::L},
      {"m", "Semicolon", Key::M},    {"F", "KeyF", Key::F},          {"z", "KeyW", std::nullopt},
      {"t", "KeyT", Key::T},
      {"p", "KeyP", Key::P},         {"d", "KeyD", Key::D},          {"Escape", "Escape", Key::Escape},
      {" ", "Space", Key::Space},    {"Enter", "Enter", Key::Enter}, {"Enter", "NumpadEnter", Key::Enter},
      {"F11", "F11", Key::F11},      {"F2", "F2", Key::F2},          {"F3", "F3", Key::F3},      {"Alt", "AltLeft", Key::LeftAlt}, {"AltGraph", "AltRight", Key::RightAlt},
      {"Shift", "ShiftLeft", std::nullopt}, {"", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromDom(c.key, c.code), c.expected) << c.key << " / " << c.code;
}

// One character is meant, not one byte: é takes two bytes in UTF-8 and € three. Names such as
// "Enter" are longer, and a tab is refused although it is a single character.
TEST(DomKeys, OnlyOneCharacterKeysTypeText) {
  EXPECT_EQ(TypedTextOfDomKey("a"), "a");
  EXPECT_EQ(TypedTextOfDomKey(" "), " ");
  EXPECT_EQ(TypedTextOfDomKey("\xC3\xA9"), "\xC3\xA9");          // é
  EXPECT_EQ(TypedTextOfDomKey("\xE2\x82\xAC"), "\xE2\x82\xAC");  // €
  EXPECT_EQ(TypedTextOfDomKey("Enter"), "");
  EXPECT_EQ(TypedTextOfDomKey("F1"), "");
  EXPECT_EQ(TypedTextOfDomKey(""), "");
  EXPECT_EQ(TypedTextOfDomKey("\xC3"), "") << "a cut sequence";
  EXPECT_EQ(TypedTextOfDomKey("\t"), "");
}

}  // namespace
}  // namespace sky
