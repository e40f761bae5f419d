/*
 * Runs FindDuplicateKeys over small documents and expects one JSON pointer for each repetition of
 * a key within the same object.
 */
#include "engine/assets/json_duplicate_keys.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(JsonDuplicateKeysTest, EachRepeatedKeyIsNamedByItsPointer) {
  struct Case {
    const char* text;
    std::vector<std::string> pointers;
  };
  // Slash and tilde inside a key appear as ~1 and ~0; text that breaks off gives an empty list
  // even after a repeat.
  const Case cases[] = {
      {R"({"a": 1, "b": 2})", {}},
      {R"({"a": 1, "a": 2})", {"/a"}},
      {R"({"a": {"x": 1}, "b": {"x": 2}})", {}},
      {R"({"list": [{"k": 1}, {"k": 2, "k": 3}]})", {"/list/1/k"}},
      {R"([[1, 2], {"q": [3, {"z": 0, "z": 1}]}])", {"/1/q/1/z"}},
      {R"({"a/b": 1, "a/b": 2, "t~": 0, "t~": 1})", {"/a~1b", "/t~0"}},
      {"// a comment\n{\"a\": 1, /* two */ \"a\": 2}", {"/a"}},
      {R"({"a": 1, "a": 2, "a": 3})", {"/a", "/a"}},
      {R"({"a": 1, "a": )", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FindDuplicateKeys(c.text), c.pointers);
  }
}

}  // namespace
}  // namespace sky
