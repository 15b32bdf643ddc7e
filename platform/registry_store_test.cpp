/*
 * Runs one typed suite of RegistryStore checks against an in-memory store and a file-backed store,
 * plus checks of RegistryValue's text and number views. Each test builds a fresh fixture, so the
 * file store starts from an empty temporary folder. The cases cover opening versus creating keys,
 * round trips of every value type, case-insensitive matching of Cyrillic names, and replacing a
 * single value.
 */
#include "platform/registry_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_registry_store.h"
#include "platform/memory_registry_store.h"
#include "platform/registry_test_support.h"

namespace velmora {
namespace {

// ---- One suite for every implementation -------------------------------------------------------

struct MemoryStoreFixture {
  // The suffix FixtureName gives this instantiation in test names.
  static constexpr char kName[] = "Memory";
  MemoryRegistryStore store;
};

struct FileStoreFixture {
  static constexpr char kName[] = "File";
  // Declared before store, so the folder exists when store's paths are built from it.
  TempFolder folder;
  // The folders do not exist yet: the first write creates them.
  FileRegistryStore store{folder.path() / "user" / "user.reg",
                          folder.path() / "machine" / "system.reg"};
};

struct FixtureName {
  template <typename Fixture>
  static std::string GetName(int) {
    // gtest passes the type's index; the fixture's own name reads better.
    return Fixture::kName;
  }
};

template <typename Fixture>
class RegistryStoreTest : public testing::Test {
 protected:
  RegistryStore& store() { return fixture_.store; }

 private:
  // One fixture per test, so no test sees another's keys or files.
  Fixture fixture_;
};

using Stores = testing::Types<MemoryStoreFixture, FileStoreFixture>;
TYPED_TEST_SUITE(RegistryStoreTest, Stores, FixtureName);

TYPED_TEST(RegistryStoreTest, OpenWithoutCreateFailsOnMissingKeyCreateMakesIt) {
  RegistryStore& store = this->store();
  EXPECT_FALSE(store.OpenKey(kUser, kShellKey));
  // Reading a value of a missing key fails just as opening it does.
  EXPECT_FALSE(store.ReadValue(kUser, kShellKey, "FindCaseSens"));

  const std::optional<RegistryKey> created = store.CreateKey(kUser, kShellKey);
  ASSERT_TRUE(created);
  // A new key holds no values.
  EXPECT_FALSE(created->Read("FindCaseSens"));
  EXPECT_TRUE(store.OpenKey(kUser, "Software\\Velmora"));  // the leading backslash is optional
  EXPECT_TRUE(store.OpenKey(kUser, "\\SOFTWARE"));         // a parent exists through its subkey
  EXPECT_FALSE(store.OpenKey(kUser, "\\Software\\Velm"));  // a shorter name is no parent
  EXPECT_FALSE(store.OpenKey(kMachine, kShellKey));        // the roots are apart
  EXPECT_TRUE(store.OpenKey(kMachine, ""));                // a root always exists
  EXPECT_TRUE(store.CreateKey(kUser, kShellKey));          // creating an existing key opens it
}

TYPED_TEST(RegistryStoreTest, ValuesReadBackWithTheirTypes) {
  // Covers quotes and backslashes, line breaks, texts without their NUL, the empty text, empty
  // binary data, type 7 and the empty name; each must return with the same type and bytes.
  const struct {
    std::string name;
    RegistryValue value;
  } cases[] = {
      {"Version", RegistryValue::FromText("6,0,79,0")},
      {"Quotes", RegistryValue::FromText("say \"hi\" in C:\\Temp\\")},
      {"Cyrillic", RegistryValue::FromText("\xC2\xE5\xF0\xF1\xE8\xFF")},  // "Версия"
      {"Two lines", RegistryValue::FromText("one\r\ntwo")},
      {"Empty text", RegistryValue::FromText("")},
      {"Text without NUL", {kRegSz, "bare"}},
      {"Text ending in a line break without NUL", {kRegSz, "line\n"}},
      {"Expandable", RegistryValue::FromText("%SystemRoot%\\bin", kRegExpandSz)},
      {"Number", RegistryValue::FromDword(0xDEADBEEF)},
      {"Binary", {kRegBinary, std::string("\0\x01\xFF", 3)}},
      {"Empty binary", {kRegBinary, ""}},
      {"Other type", {7, std::string("a\0b\0\0", 5)}},
      {"", RegistryValue::FromText("the default value")},
  };
  std::optional<RegistryKey> key = this->store().CreateKey(kMachine, "SOFTWARE\\Demo");
  ASSERT_TRUE(key);
  for (const auto& c : cases) EXPECT_TRUE(key->Write(c.name, c.value)) << c.name;

  // A fresh OpenKey checks that the key is still found after the writes.
  const std::optional<RegistryKey> reopened = this->store().OpenKey(kMachine, "SOFTWARE\\Demo");
  ASSERT_TRUE(reopened);
  for (const auto& c : cases) EXPECT_EQ(reopened->Read(c.name), c.value) << c.name;
}

TYPED_TEST(RegistryStoreTest, NamesMatchIgnoringCaseCyrillicIncluded) {
  RegistryStore& store = this->store();
  // "Программы\Версия" written in capitals, read in small letters.
  ASSERT_TRUE(store.WriteValue(kUser, "\\\xCF\xD0\xCE\xC3\xD0\xC0\xCC\xCC\xDB",
                               "\xC2\xC5\xD0\xD1\xC8\xDF", RegistryValue::FromText("1")));
  EXPECT_EQ(
      store.ReadValue(kUser, "\\\xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xFB", "\xE2\xE5\xF0\xF1\xE8\xFF"),
      RegistryValue::FromText("1"));

  ASSERT_TRUE(store.WriteValue(kUser, "Software\\Demo", "Version", RegistryValue::FromText("4")));
  // The same key and name in other case replace the value rather than add one.
  ASSERT_TRUE(store.WriteValue(kUser, "SOFTWARE\\DEMO", "VERSION", RegistryValue::FromText("5")));
  EXPECT_EQ(store.ReadValue(kUser, "software\\demo", "version"), RegistryValue::FromText("5"));
}

TYPED_TEST(RegistryStoreTest, WriteReplacesOnlyItsOwnValue) {
  std::optional<RegistryKey> key = this->store().CreateKey(kUser, kShellKey);
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->Write("Other", RegistryValue::FromText("kept")));
  ASSERT_TRUE(key->Write("FindCaseSens", RegistryValue::FromText("1")));
  EXPECT_EQ(key->Read("FindCaseSens")->AsDword(), std::nullopt);  // a text is no number

  // A write by the name in other case replaces the value, type included.
  ASSERT_TRUE(key->Write("findcasesens", RegistryValue::FromDword(1)));
  EXPECT_EQ(key->Read("FindCaseSens"), RegistryValue::FromDword(1));
  EXPECT_EQ(key->Read("Other"), RegistryValue::FromText("kept"));
  // The same path under the other root stays without the value.
  EXPECT_FALSE(this->store().ReadValue(kMachine, kShellKey, "FindCaseSens"));
}

// ---- Values ------------------------------------------------------------------------------------

TEST(RegistryValueTest, TextAndNumberViewsOnlyForTheirTypes) {
  const struct {
    RegistryValue value;
    std::optional<std::string> text;
    std::optional<std::uint32_t> number;
  } cases[] = {
      {RegistryValue::FromText("abc"), "abc", std::nullopt},
      {{kRegSz, "abc"}, "abc", std::nullopt},
      {{kRegExpandSz, std::string("a\0b", 3)}, "a", std::nullopt},
      {{kRegBinary, std::string("abc\0", 4)}, std::nullopt, std::nullopt},
      {{kRegDword, "\x04\x03\x02\x01"}, std::nullopt, 0x01020304},
      {{kRegDword, std::string("\x01\0\0", 3)}, std::nullopt, std::nullopt},
      {{kRegBinary, "\x04\x03\x02\x01"}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.AsText(), c.text) << c.value.data;
    EXPECT_EQ(c.value.AsDword(), c.number) << c.value.data;
  }
  // FromDword writes the least significant byte first, the inverse of AsDword.
  EXPECT_EQ(RegistryValue::FromDword(0x01020304).data, "\x04\x03\x02\x01");
  // FromText adds exactly one NUL.
  EXPECT_EQ(RegistryValue::FromText("ab").data, std::string("ab\0", 3));
}

}  // namespace
}  // namespace velmora
