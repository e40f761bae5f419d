#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sky {

// One argument of a composite format.
struct FormatArg {
  std::variant<int64_t, double, float, std::string> value;
  FormatArg(int v) : value(int64_t(v)) {}
  FormatArg(int64_t v) : value(v) {}
  FormatArg(double v) : value(v) {}
  FormatArg(float v) : value(v) {}
  FormatArg(const char* v) : value(std::string(v)) {}
  FormatArg(std::string v) : value(std::move(v)) {}
};

// Composite formats as the texts of the locales write them: "{0}" is the first argument,
// "{1,6}" the second right-aligned in 6 characters ("{1,-6}" left-aligned), "{0:D3}" an integer
// with at least 3 digits, "{0:F2}" a number with 2 decimals, "{0:N0}" with thousands
// separators; "{{" and "}}" are braces.
//
// Checks the syntax alone (any argument count); false with the reason.
bool CheckCompositeFormat(std::string_view format, std::string& error);
// False when the syntax is wrong, an index has no argument or a number format does not suit its
// argument (`out` is then unspecified).
bool FormatComposite(std::string_view format, const std::vector<FormatArg>& args, std::string& out);

}  // namespace sky
