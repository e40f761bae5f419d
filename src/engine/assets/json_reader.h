#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// Containers nested deeper than this are refused: the authored data needs about a dozen, and
// every reader of a document (copies, comparisons, writing it back) recurses once per level.
constexpr int kMaxJsonDepth = 256;

struct JsonFault {
  std::string pointer;  // empty: the document as a whole
  std::string message;
};

// Parses JSON text with comments allowed. Faults are appended to `faults`:
//   "invalid JSON: <parser message>" at "/" for syntax errors and numbers beyond double range,
//   "nested deeper than N levels" at the container's pointer,
//   "duplicate key \"k\"" at the repeated key's pointer (the later value is kept).
// False when no document came out (`out` is then null); a duplicate key still gives one.
bool ParseJson(std::string_view text, nlohmann::json& out, std::vector<JsonFault>& faults);

}  // namespace sky
