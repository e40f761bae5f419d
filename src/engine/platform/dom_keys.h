#pragma once
#include <optional>
#include <string_view>

#include "engine/platform/input.h"

namespace sky {

// The Input key of a browser keyboard event, from its `key` (what the layout types: letters
// follow the user's layout, as on the desktop) and its `code` (the physical key: which Alt,
// the keypad's Enter). Nothing for keys the game does not read.
std::optional<Key> KeyFromDom(std::string_view key, std::string_view code);

// The text a keydown types: `key` when it is one character (a UTF-8 sequence), else empty.
// Named keys ("Enter", "Shift", "F11") type nothing.
std::string_view TypedTextOfDomKey(std::string_view key);

}  // namespace sky
