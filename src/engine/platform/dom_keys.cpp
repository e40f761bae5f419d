/*
 * Translates browser key events in two independent ways: into the game's Key values, and into the
 * text they type.
 */
#include "engine/platform/dom_keys.h"

#include <cctype>

namespace sky {

std::optional<Key> KeyFromDom(std::string_view key, std::string_view code) {
  if (key.size() == 1) {
    switch (std::tolower(static_cast<unsigned char>(key[0]))) {
      case 'r': return Key::R;
      case 'q': return Key::Q;
      case 'u': return Key::U;
      case 'l': return Key::L;
      case 'p': return Key::P;
      case 'd': return Key::D;
      case 'm': return Key::M;
      case 'a': return Key::A;
      case 'f': return Key::F;
      case 't': return Key::T;
      case 'b': return Key::B;
      default: break;
    }
  }
  // A single character without a case above, such as the space, also arrives here and is matched
  // by its physical key.
  if (code == "Escape") return Key::Escape;
  if (code == "Space") return Key::Space;
  if (code == "Enter" || code == "NumpadEnter") return Key::Enter;
  if (code == "F11") return Key::F11;
  if (code == "AltLeft") return Key::LeftAlt;
  if (code == "AltRight") return Key::RightAlt;
  return std::nullopt;
}

std::string_view TypedTextOfDomKey(std::string_view key) {
  if (key.empty()) return {};
  const auto lead = static_cast<unsigned char>(key[0]);
  // The lead byte tells the length of the UTF-8 sequence: 0xC3 >> 5 is 6, so two bytes, while a
  // stray continuation byte gives 0. For "Enter" the length is 1 against a size of 5, so nothing
  // is typed.
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || key.size() != length) return {};
  if (length == 1 && std::iscntrl(lead)) return {};
  return key;
}

}  // namespace sky
