#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// Names and values of one enumeration, parsed once from the enumerator list's own text.
class EnumTable {
 public:
  EnumTable(std::string_view typeName, std::string_view enumeratorList);
  const std::string& typeName() const { return typeName_; }
  std::optional<int> ValueOf(std::string_view name) const;
  const std::string* NameOf(int value) const;
  const std::vector<std::pair<std::string, int>>& entries() const { return entries_; }
  std::string NameList() const;  // "A, B, C" for messages

 private:
  std::string typeName_;
  std::vector<std::pair<std::string, int>> entries_;
};

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E* e) {
  { EnumTableOf(e) } -> std::same_as<const EnumTable&>;
};

template <ReflectedEnum E>
const EnumTable& EnumTableFor() {
  return EnumTableOf(static_cast<E*>(nullptr));
}

template <ReflectedEnum E>
std::string_view EnumName(E value) {
  const std::string* n = EnumTableFor<E>().NameOf(int(value));
  return n ? std::string_view(*n) : std::string_view("?");
}

}  // namespace sky

// Declares an enum class whose enumerator names are known at run time (for JSON and logs).
// Enumerators may carry explicit integer values ("A = 3").
#define SKY_ENUM(Name, ...)                                                    \
  enum class Name { __VA_ARGS__ };                                             \
  inline const ::sky::EnumTable& EnumTableOf(Name*) {                          \
    static const ::sky::EnumTable table(#Name, #__VA_ARGS__);                  \
    return table;                                                              \
  }

// The same for an enum declared inside a class.
#define SKY_NESTED_ENUM(Name, ...)                                             \
  enum class Name { __VA_ARGS__ };                                             \
  friend const ::sky::EnumTable& EnumTableOf(Name*) {                          \
    static const ::sky::EnumTable table(#Name, #__VA_ARGS__);                  \
    return table;                                                              \
  }
