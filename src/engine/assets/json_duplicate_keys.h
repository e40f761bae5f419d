#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// JSON pointers of the keys that appear more than once in the same object of a JSON text
// (comments allowed). A parser keeps only one of the values, so the other is silently lost.
// Nothing is reported for a text that does not parse.
std::vector<std::string> FindDuplicateKeys(std::string_view text);

}  // namespace sky
