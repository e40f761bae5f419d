/*
 * Turns the text of an enumerator list into name and value pairs and looks them up both ways. The
 * constructor does the parsing; the lookups scan the pairs in declaration order, so of two names
 * with one value NameOf gives the first.
 */
#include "engine/reflect/enum_table.h"

#include <cctype>
#include <cstdlib>

namespace sky {
namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
}  // namespace

// Counts as C++ does: "A, B = 0x10, C" gives A 0, B 16 and C 17, since an explicit value resets
// the counter.
EnumTable::EnumTable(std::string_view typeName, std::string_view list) : typeName_(typeName) {
  int next = 0;
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string_view item = Trim(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    // A blank item is skipped without using up a value.
    if (item.empty()) continue;
    size_t eq = item.find('=');
    if (eq != std::string_view::npos) {
      std::string valueText(Trim(item.substr(eq + 1)));
      next = int(std::strtol(valueText.c_str(), nullptr, 0));
      item = Trim(item.substr(0, eq));
    }
    entries_.emplace_back(std::string(item), next);
    ++next;
  }
}

std::optional<int> EnumTable::ValueOf(std::string_view name) const {
  for (auto& [n, v] : entries_)
    if (n == name) return v;
  return std::nullopt;
}

const std::string* EnumTable::NameOf(int value) const {
  for (auto& [n, v] : entries_)
    if (v == value) return &n;
  return nullptr;
}

std::string EnumTable::NameList() const {
  std::string out;
  for (auto& [n, v] : entries_) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

}  // namespace sky
