/*
 * Tests the case-sensitivity flag against an in-memory registry. It covers which stored values
 * read as true, that the machine root is never consulted, and that saving replaces any old value
 * with a DWORD and creates the key when it is absent.
 */
#include "shell/case_option.h"

#include <gtest/gtest.h>

#include "platform/memory_registry_store.h"

namespace velmora::shell {
namespace {

constexpr RegistryRoot kUser = RegistryRoot::kCurrentUser;

TEST(CaseOptionTest, OnlyANonZeroDwordMeansCaseSensitive) {
  // The last two cases show that type and length both matter: bytes equal to a DWORD 1 but typed
  // binary read as false, and so does a DWORD-typed value of one byte.
  const struct {
    const char* name;
    std::optional<RegistryValue> value;
    bool expected;
  } cases[] = {
      {"missing", std::nullopt, false},
      {"one", RegistryValue::FromDword(1), true},
      {"seven", RegistryValue::FromDword(7), true},
      {"zero", RegistryValue::FromDword(0), false},
      {"text", RegistryValue::FromText("1"), false},
      {"bytes", RegistryValue{kRegBinary, std::string("\x01\0\0\0", 4)}, false},
      {"short dword", RegistryValue{kRegDword, std::string("\x01", 1)}, false},
  };
  for (const auto& c : cases) {
    // A fresh store for each case, so no value is left for the next one.
    MemoryRegistryStore registry;
    // Written without the leading backslash that the loader uses; the "one" case passes only if
    // the store takes both spellings as the same key.
    if (c.value) registry.WriteValue(kUser, "Software\\Velmora", "FindCaseSens", *c.value);
    EXPECT_EQ(LoadFindCaseSens(registry), c.expected) << c.name;
  }
  MemoryRegistryStore elsewhere;
  elsewhere.WriteValue(RegistryRoot::kLocalMachine, "Software\\Velmora", "FindCaseSens",
                       RegistryValue::FromDword(1));
  EXPECT_FALSE(LoadFindCaseSens(elsewhere));
}

TEST(CaseOptionTest, SavingWritesADwordOverWhateverWasThere) {
  MemoryRegistryStore registry;
  registry.WriteValue(kUser, "Software\\Velmora", "FindCaseSens", RegistryValue::FromText("yes"));
  SaveFindCaseSens(registry, true);
  EXPECT_EQ(registry.ReadValue(kUser, "\\Software\\Velmora", "FindCaseSens"),
            RegistryValue::FromDword(1));
  SaveFindCaseSens(registry, false);
  // Read back with a lower-case value name, so the lookup must ignore case.
  EXPECT_EQ(registry.ReadValue(kUser, "Software\\Velmora", "findcasesens"),
            RegistryValue::FromDword(0));

  MemoryRegistryStore empty;  // the key is created
  SaveFindCaseSens(empty, false);
  EXPECT_TRUE(empty.KeyExists(kUser, "Software\\Velmora"));
  // The created key holds DWORD 0, which loads as false.
  EXPECT_FALSE(LoadFindCaseSens(empty));
}

}  // namespace
}  // namespace velmora::shell
