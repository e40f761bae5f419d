/*
 * Formats text with numbered placeholders such as "{0,-8:N2}": argument 0, left-aligned in 8
 * columns, grouped with two decimals. WalkFormat scans the string once, copies literal text and
 * passes each item parsed by ReadItem to a callback. CheckCompositeFormat uses an accepting
 * callback to test syntax alone, while FormatComposite's callback turns the argument into text
 * through FormatOne and pads it. A false from either stage ends the walk.
 */
#include "toolkit/localization/composite_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace sky {
namespace {

// Six digits keep a value at 999999 or below, so the int in ReadNumber cannot overflow.
constexpr int kMaxDigits = 6;     // of an index or a width
constexpr int kMaxPrecision = 20;

struct FormatItem {
  int index = 0;
  int width = 0;  // negative: left-aligned
  char format = 0;  // 'D', 'F', 'N' or 0
  int precision = -1;
};

bool ReadNumber(std::string_view s, size_t& i, int& out) {
  const size_t start = i;
  out = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < kMaxDigits) out = out * 10 + (s[i++] - '0');
  // A digit still waiting means the number is too long: "1234567" stops after 123456 and fails
  // instead of being read short.
  return i > start && !(i < s.size() && s[i] >= '0' && s[i] <= '9');
}

void SkipSpaces(std::string_view s, size_t& i) {
  while (i < s.size() && s[i] == ' ') ++i;
}

// Reads the item starting after its '{'; `i` ends after its '}'.
bool ReadItem(std::string_view s, size_t& i, FormatItem& item, std::string& error) {
  if (!ReadNumber(s, i, item.index)) {
    error = "a placeholder needs an argument number (\"{0}\")";
    return false;
  }
  SkipSpaces(s, i);
  if (i < s.size() && s[i] == ',') {
    ++i;
    SkipSpaces(s, i);
    const bool left = i < s.size() && s[i] == '-';
    if (left) ++i;
    if (!ReadNumber(s, i, item.width)) {
      error = "a width after ',' must be a number";
      return false;
    }
    if (left) item.width = -item.width;
    SkipSpaces(s, i);
  }
  if (i < s.size() && s[i] == ':') {
    ++i;
    if (i >= s.size() || s[i] == '}') {
      error = "a ':' must be followed by D, F or N";
      return false;
    }
    const char c = char(s[i] & ~0x20);
    if (c != 'D' && c != 'F' && c != 'N') {
      error = std::string("unknown number format '") + s[i] + "' (D, F or N)";
      return false;
    }
    item.format = c;
    ++i;
    // Without digits the precision stays -1, which FormatOne tells apart from an explicit 0: "F"
    // shows two decimals, "F0" none.
    if (i < s.size() && s[i] != '}') {
      if (!ReadNumber(s, i, item.precision) || item.precision > kMaxPrecision) {
        error = "a number format takes a precision from 0 to 20";
        return false;
      }
    }
  }
  if (i >= s.size() || s[i] != '}') {
    error = "a placeholder is not closed with '}'";
    return false;
  }
  ++i;
  return true;
}

// Walks the format: literal text goes to `text`, each item to `onItem`.
template <class OnItem>
bool WalkFormat(std::string_view s, std::string* text, std::string& error, OnItem onItem) {
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '{' || c == '}') {
      // Doubled braces are tested first, so "{{0}}" comes out as the literal text {0} and not as
      // an argument.
      if (i + 1 < s.size() && s[i + 1] == c) {
        if (text) *text += c;
        i += 2;
        continue;
      }
      if (c == '}') {
        error = "a '}' without its '{' (write \"}}\" for a brace)";
        return false;
      }
      ++i;
      FormatItem item;
      if (!ReadItem(s, i, item, error)) return false;
      if (!onItem(item)) return false;
      continue;
    }
    if (text) *text += c;
    ++i;
  }
  return true;
}

// A comma goes in where the digits left are a multiple of three: "1234567" has 6 left at k = 1 and
// 3 at k = 4, giving 1,234,567.
std::string Grouped(std::string digits) {
  std::string out;
  const size_t n = digits.size();
  for (size_t k = 0; k < n; ++k) {
    if (k > 0 && (n - k) % 3 == 0) out += ',';
    out += digits[k];
  }
  return out;
}

std::string FixedDigits(double v, int precision, bool grouped) {
  // The largest double has 309 digits before the point; with the point and 20 decimals that makes
  // 330 characters, which fit.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", precision, std::fabs(v));
  std::string s = buffer;
  if (grouped) {
    const size_t dot = s.find('.');
    s = Grouped(s.substr(0, dot)) + (dot == std::string::npos ? "" : s.substr(dot));
  }
  // No "-0.00": the sign goes only on what shows as a non-zero number.
  const bool zero = s.find_first_not_of("0.,") == std::string::npos;
  return (v < 0 && !zero ? "-" : "") + s;
}

// Called with the argument's own type: 0.1f gives 0.1, but widened to double first it would give
// 0.10000000149011612.
template <class T>
std::string Shortest(T v) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

bool FormatOne(const FormatArg& arg, const FormatItem& item, std::string& out) {
  if (const std::string* s = std::get_if<std::string>(&arg.value)) {
    out = *s;  // texts ignore number formats
    return true;
  }
  const int64_t* integer = std::get_if<int64_t>(&arg.value);
  const double number = integer ? double(*integer)
                        : std::holds_alternative<double>(arg.value) ? std::get<double>(arg.value)
                                                                     : double(std::get<float>(arg.value));
  switch (item.format) {
    case 0:
      if (integer) out = std::to_string(*integer);
      else if (std::holds_alternative<double>(arg.value)) out = Shortest(std::get<double>(arg.value));
      else out = Shortest(std::get<float>(arg.value));
      return true;
    case 'D': {
      if (!integer) return false;
      // Negating as unsigned also works for the lowest int64_t, whose magnitude does not fit the
      // signed type.
      const uint64_t magnitude = *integer < 0 ? uint64_t(0) - uint64_t(*integer) : uint64_t(*integer);
      std::string digits = std::to_string(magnitude);
      // Zeros go in before the sign is added, so -42 with D5 becomes -00042.
      if (item.precision > int(digits.size())) digits.insert(0, size_t(item.precision) - digits.size(), '0');
      out = (*integer < 0 ? "-" : "") + digits;
      return true;
    }
    case 'F':
    case 'N':
      if (!std::isfinite(number)) {
        out = Shortest(number);
        return true;
      }
      out = FixedDigits(number, item.precision < 0 ? 2 : item.precision, item.format == 'N');
      return true;
  }
  return false;
}

}  // namespace

// Arguments are not known here, so a format that passes can still make FormatComposite return
// false.
bool CheckCompositeFormat(std::string_view format, std::string& error) {
  return WalkFormat(format, nullptr, error, [](const FormatItem&) { return true; });
}

bool FormatComposite(std::string_view format, const std::vector<FormatArg>& args, std::string& out) {
  // After a failure, out keeps the text built before the failing item.
  out.clear();
  std::string error;
  return WalkFormat(format, &out, error, [&](const FormatItem& item) {
    if (item.index < 0 || size_t(item.index) >= args.size()) return false;
    std::string piece;
    if (!FormatOne(args[size_t(item.index)], item, piece)) return false;
    // Width is a minimum counted in bytes and longer text is not cut: 42 in width 5 gets three
    // spaces in front, in width -5 behind.
    const size_t width = size_t(std::abs(item.width));
    if (piece.size() < width) {
      const std::string pad(width - piece.size(), ' ');
      piece = item.width < 0 ? piece + pad : pad + piece;
    }
    out += piece;
    return true;
  });
}

}  // namespace sky
