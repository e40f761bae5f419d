/*
 * Registers two unrelated record types under one name and checks that the registry logs one error,
 * leaves the name with the first and still gives each type an entry of its own.
 */
#include "engine/reflect/type_registry.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace sky {
namespace {

// The two records differ in their field's name, which is how the end of the test tells whose
// fields an entry holds.
struct FirstRecord {
  int a = 0;
  static void Reflect(TypeBuilder<FirstRecord>& t) { t.Field("a", &FirstRecord::a); }
};
struct SecondRecord {
  float b = 0;
  static void Reflect(TypeBuilder<SecondRecord>& t) { t.Field("b", &SecondRecord::b); }
};

// Entries handed out stay valid: a second type under a taken name does not replace the first.
TEST(TypeRegistryNames, ASecondTypeUnderATakenNameLeavesTheFirstInPlace) {
  LogCapture log;
  TypeRegistry registry;
  const TypeInfo& first = registry.Register<FirstRecord>("Shared");
  const TypeInfo& second = registry.Register<SecondRecord>("Shared");
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Two types are registered as \"Shared\"; the name stays with the first"});
  EXPECT_EQ(registry.Find("Shared"), &first);
  EXPECT_EQ(registry.Get<FirstRecord>(), &first);
  EXPECT_EQ(registry.Get<SecondRecord>(), &second);
  ASSERT_EQ(first.fields.size(), 1u);
  EXPECT_EQ(first.fields[0].name, "a");
  EXPECT_EQ(second.fields[0].name, "b");
}

}  // namespace
}  // namespace sky
