/*
 * Turns loading faults into text. A fault takes its location from the path tokens open when it is
 * reported, so callers must keep their scopes alive until then.
 */
#include "engine/reflect/load_context.h"

#include <nlohmann/json.hpp>

namespace sky {

std::string AssetError::ToString() const {
  std::string out = file;
  out += ' ';
  out += pointer.empty() ? "/" : pointer;
  out += ": ";
  out += message;
  return out;
}

// Tokens "a/b" and "0" give "/a~1b/0"; an empty path gives an empty string, which ToString prints
// as "/".
std::string LoadContext::Pointer() const {
  std::string out;
  for (auto& token : path_) {
    out += '/';
    // JSON pointer escaping: ~ -> ~0, / -> ~1.
    for (char c : token) {
      if (c == '~') out += "~0";
      else if (c == '/') out += "~1";
      else out += c;
    }
  }
  return out;
}

void LoadContext::Error(std::string message) {
  // Counted even without an error list, so failed() still works when errors_ is null.
  ++errorCount_;
  if (errors_) errors_->push_back({file_, Pointer(), std::move(message)});
}

void LoadContext::Error(std::string_view pointerSuffix, std::string message) {
  ++errorCount_;
  // The suffix is appended unescaped, so it must bring its own leading slash.
  if (errors_) errors_->push_back({file_, Pointer() + std::string(pointerSuffix), std::move(message)});
}

std::string DescribeJson(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::discarded: return "nothing";
    default: {
      std::string text = value.dump();
      if (text.size() > 60) text = text.substr(0, 57) + "...";
      return text;
    }
  }
}

}  // namespace sky
