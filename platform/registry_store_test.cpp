#include "platform/registry_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_registry_store.h"
#include "platform/memory_registry_store.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr RegistryRoot kUser = RegistryRoot::kCurrentUser;
constexpr RegistryRoot kMachine = RegistryRoot::kLocalMachine;
constexpr char kShellKey[] = "\\Software\\Velmora";

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = testing::TempDir() + "registry_XXXXXX";
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// ---- One suite for every implementation -------------------------------------------------------

struct MemoryStoreFixture {
  static constexpr char kName[] = "Memory";
  MemoryRegistryStore store;
};

struct FileStoreFixture {
  static constexpr char kName[] = "File";
  TempFolder folder;
  // The folders do not exist yet: the first write creates them.
  FileRegistryStore store{folder.path() / "user" / "user.reg",
                          folder.path() / "machine" / "system.reg"};
};

struct FixtureName {
  template <typename Fixture>
  static std::string GetName(int) {
    return Fixture::kName;
  }
};

template <typename Fixture>
class RegistryStoreTest : public testing::Test {
 protected:
  RegistryStore& store() { return fixture_.store; }

 private:
  Fixture fixture_;
};

using Stores = testing::Types<MemoryStoreFixture, FileStoreFixture>;
TYPED_TEST_SUITE(RegistryStoreTest, Stores, FixtureName);

TYPED_TEST(RegistryStoreTest, OpenWithoutCreateFailsOnMissingKeyCreateMakesIt) {
  RegistryStore& store = this->store();
  EXPECT_FALSE(store.OpenKey(kUser, kShellKey));
  EXPECT_FALSE(store.ReadValue(kUser, kShellKey, "FindCaseSens"));

  const std::optional<RegistryKey> created = store.CreateKey(kUser, kShellKey);
  ASSERT_TRUE(created);
  EXPECT_FALSE(created->Read("FindCaseSens"));
  EXPECT_TRUE(store.OpenKey(kUser, "Software\\Velmora"));  // the leading backslash is optional
  EXPECT_TRUE(store.OpenKey(kUser, "\\SOFTWARE"));         // a parent exists through its subkey
  EXPECT_FALSE(store.OpenKey(kUser, "\\Software\\Velm"));  // a shorter name is no parent
  EXPECT_FALSE(store.OpenKey(kMachine, kShellKey));        // the roots are apart
  EXPECT_TRUE(store.OpenKey(kMachine, ""));                // a root always exists
  EXPECT_TRUE(store.CreateKey(kUser, kShellKey));          // creating an existing key opens it
}

TYPED_TEST(RegistryStoreTest, ValuesReadBackWithTheirTypes) {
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
  ASSERT_TRUE(store.WriteValue(kUser, "SOFTWARE\\DEMO", "VERSION", RegistryValue::FromText("5")));
  EXPECT_EQ(store.ReadValue(kUser, "software\\demo", "version"), RegistryValue::FromText("5"));
}

TYPED_TEST(RegistryStoreTest, WriteReplacesOnlyItsOwnValue) {
  std::optional<RegistryKey> key = this->store().CreateKey(kUser, kShellKey);
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->Write("Other", RegistryValue::FromText("kept")));
  ASSERT_TRUE(key->Write("FindCaseSens", RegistryValue::FromText("1")));
  EXPECT_EQ(key->Read("FindCaseSens")->AsDword(), std::nullopt);  // a text is no number

  ASSERT_TRUE(key->Write("findcasesens", RegistryValue::FromDword(1)));
  EXPECT_EQ(key->Read("FindCaseSens"), RegistryValue::FromDword(1));
  EXPECT_EQ(key->Read("Other"), RegistryValue::FromText("kept"));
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
  EXPECT_EQ(RegistryValue::FromDword(0x01020304).data, "\x04\x03\x02\x01");
  EXPECT_EQ(RegistryValue::FromText("ab").data, std::string("ab\0", 3));
}

// ---- The file form
// -------------------------------------------------------------------------------

class FileRegistryStoreTest : public testing::Test {
 protected:
  fs::path UserFile() const { return folder_.path() / "user.reg"; }
  fs::path MachineFile() const { return folder_.path() / "system.reg"; }

  TempFolder folder_;
  FileRegistryStore store_{UserFile(), MachineFile()};
};

TEST_F(FileRegistryStoreTest, ReadsHandWrittenFile) {
  const fs::path fixture = fs::path(__FILE__).parent_path() / "testdata" / "hand_written.reg";
  FileRegistryStore store(folder_.path() / "no_user.reg", fixture);
  const std::string key = "SOFTWARE\\Demo Vendor\\Component";
  const struct {
    std::string key, name;
    std::optional<RegistryValue> value;
  } cases[] = {
      {key, "version", RegistryValue::FromText("5,0,30,0")},
      {"\\software\\DEMO VENDOR\\component", "VERSION", RegistryValue::FromText("5,0,30,0")},
      {key, "", RegistryValue::FromText("the default value")},
      {key, "Quoted", RegistryValue::FromText("say \"hi\" in C:\\Temp\\")},
      {key, "Path", RegistryValue::FromText("%SystemRoot%\\bin", kRegExpandSz)},
      {key, "Flags", RegistryValue::FromDword(42)},
      {key, "Blob", RegistryValue{kRegBinary, std::string("\x00\x01\x7f\x80\xff\x10", 6)}},
      {key, "List", RegistryValue{7, std::string("a\0b\0\0\0", 6)}},
      {key, "Broken", std::nullopt},
      {key, "Cut", std::nullopt},
      {key, "Twice", RegistryValue::FromText("second")},  // the last line counts
      {key, "Dangling", std::nullopt},                    // a continuation stops at a blank line
      {key + "\\Sub Key", "Empty", RegistryValue::FromText("")},
      {key + "\\Sub Key", "Dangling", std::nullopt},  // ... and at a section line
      {key + "\\Sub Key", "Version", std::nullopt},   // values stay in their own key
  };
  for (const auto& c : cases)
    EXPECT_EQ(store.ReadValue(kMachine, c.key, c.name), c.value) << c.name;
  EXPECT_TRUE(store.KeyExists(kMachine, "Software\\Demo Vendor"));
  EXPECT_TRUE(store.KeyExists(kMachine, "Software\\Demo Vendor\\Other"));
  // The file's section of the other root does not count for this one.
  EXPECT_FALSE(store.KeyExists(kUser, key));
}

// Every case writes FindCaseSens = 1 under the shell's key of the current user.
TEST_F(FileRegistryStoreTest, WriteKeepsEveryOtherByte) {
  const struct {
    const char* what;
    std::string before, after;
  } cases[] = {
      {"replaces a text value in place; CRLF, comments, junk and the other root untouched",
       "REGEDIT4\r\n\r\n; settings\r\n[HKEY_CURRENT_USER\\Software\\Velmora]\r\n\"Other\"=\"x\"\r\n"
       "\"FindCaseSens\"=\"1\"\r\njunk \x01\xFF\x1A line\r\n\r\n"
       "[HKEY_LOCAL_MACHINE\\Software\\Velmora]\r\n\"FindCaseSens\"=dword:00000000\r\n",
       "REGEDIT4\r\n\r\n; settings\r\n[HKEY_CURRENT_USER\\Software\\Velmora]\r\n\"Other\"=\"x\"\r\n"
       "\"FindCaseSens\"=dword:00000001\r\njunk \x01\xFF\x1A line\r\n\r\n"
       "[HKEY_LOCAL_MACHINE\\Software\\Velmora]\r\n\"FindCaseSens\"=dword:00000000\r\n"},
      {"an unreadable line of the same name is the value; its later lines go",
       "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora]\n\"findcasesens\"=dword:zz\n"
       "\"Keep\"=hex:01,\\\n  02\n\"FINDCASESENS\"=hex:01,\\\n  02\n",
       "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora]\n\"FindCaseSens\"=dword:00000001\n"
       "\"Keep\"=hex:01,\\\n  02\n"},
      {"a new value goes after the last line of its section, whatever its case",
       "REGEDIT4\n\n[hkey_current_user\\software\\velmora]\n\"A\"=\"1\"\n; note\n\n"
       "[HKEY_CURRENT_USER\\Software\\Velmora\\Sub]\n\"B\"=\"2\"\n",
       "REGEDIT4\n\n[hkey_current_user\\software\\velmora]\n\"A\"=\"1\"\n; note\n"
       "\"FindCaseSens\"=dword:00000001\n\n"
       "[HKEY_CURRENT_USER\\Software\\Velmora\\Sub]\n\"B\"=\"2\"\n"},
      {"a new section at the end, after a last line without ending",
       "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n\"B\"=\"2\"",
       "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n\"B\"=\"2\"\r\n\r\n"
       "[HKEY_CURRENT_USER\\Software\\Velmora]\r\n\"FindCaseSens\"=dword:00000001\r\n"},
      {"a missing file starts with the header", "",
       "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora]\n\"FindCaseSens\"=dword:00000001\n"},
  };
  for (const auto& c : cases) {
    fs::remove(UserFile());
    if (!c.before.empty()) WriteBytes(UserFile(), c.before);
    EXPECT_TRUE(store_.WriteValue(kUser, kShellKey, "FindCaseSens", RegistryValue::FromDword(1)))
        << c.what;
    EXPECT_EQ(ReadBytes(UserFile()), c.after) << c.what;
  }
}

TEST_F(FileRegistryStoreTest, CreateKeyAddsOnlyAMissingSection) {
  ASSERT_TRUE(store_.CreateKey(kUser, kShellKey));
  EXPECT_EQ(ReadBytes(UserFile()), "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora]\n");

  const std::string parent_by_subkey = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora\\Sub]\n";
  WriteBytes(UserFile(), parent_by_subkey);
  ASSERT_TRUE(store_.CreateKey(kUser, kShellKey));
  EXPECT_EQ(ReadBytes(UserFile()), parent_by_subkey);
}

// The file is replaced by a new one: it must keep the permissions it had.
TEST_F(FileRegistryStoreTest, RewrittenFileKeepsItsMode) {
  ASSERT_TRUE(store_.CreateKey(kUser, kShellKey));
  EXPECT_EQ(fs::status(UserFile()).permissions(), fs::perms(0644));

  fs::permissions(UserFile(), fs::perms(0640));
  ASSERT_TRUE(store_.WriteValue(kUser, kShellKey, "FindCaseSens", RegistryValue::FromDword(1)));
  EXPECT_EQ(fs::status(UserFile()).permissions(), fs::perms(0640));
}

TEST_F(FileRegistryStoreTest, DamagedFileReadsAsMissingAndSurvivesAWrite) {
  std::string junk;
  for (int round = 0; round < 4; ++round) {
    for (int byte = 0; byte < 256; ++byte) junk += static_cast<char>(byte);
  }
  junk += "[HKEY_CURRENT_USER\\Software\\Velmora\n\"FindCaseSens\"=dword:\n";
  junk += std::string(1 << 20, 'x');  // a long last line without ending
  WriteBytes(UserFile(), junk);

  EXPECT_FALSE(store_.KeyExists(kUser, kShellKey));
  EXPECT_FALSE(store_.ReadValue(kUser, kShellKey, "FindCaseSens"));
  ASSERT_TRUE(store_.WriteValue(kUser, kShellKey, "FindCaseSens", RegistryValue::FromDword(1)));
  EXPECT_EQ(store_.ReadValue(kUser, kShellKey, "FindCaseSens"), RegistryValue::FromDword(1));
  EXPECT_TRUE(ReadBytes(UserFile()).starts_with(junk));
}

TEST_F(FileRegistryStoreTest, UnusableFilePlacesFailWithoutHanging) {
  // A FIFO where the file should be: opening it for reading must not wait for a writer.
  ASSERT_EQ(mkfifo(UserFile().c_str(), 0600), 0);
  EXPECT_FALSE(store_.KeyExists(kUser, kShellKey));
  EXPECT_FALSE(store_.WriteValue(kUser, kShellKey, "FindCaseSens", RegistryValue::FromDword(1)));
  EXPECT_TRUE(fs::is_fifo(UserFile()));

  // A plain file where the folder should be.
  WriteBytes(folder_.path() / "plain", "not a folder");
  FileRegistryStore store(folder_.path() / "plain" / "user.reg", MachineFile());
  EXPECT_FALSE(store.CreateKey(kUser, kShellKey));
  EXPECT_FALSE(store.WriteValue(kUser, kShellKey, "FindCaseSens", RegistryValue::FromDword(1)));

  // A name that cannot stand in one line of the file.
  EXPECT_FALSE(store_.WriteValue(kMachine, kShellKey, "two\nlines", RegistryValue::FromDword(1)));
  EXPECT_FALSE(fs::exists(MachineFile()));
}

TEST_F(FileRegistryStoreTest, ConcurrentWritersLoseNoUpdate) {
  constexpr int kWriters = 4;
  constexpr int kRounds = 25;
  std::vector<pid_t> children;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Each writer checks its own last write after every round; another writer's update
      // built on an old copy of the file would lose it.
      FileRegistryStore store(UserFile(), MachineFile());
      const std::string name = "Writer" + std::to_string(writer);
      for (std::uint32_t round = 0; round < kRounds; ++round) {
        if (!store.WriteValue(kUser, kShellKey, name, RegistryValue::FromDword(round)) ||
            store.ReadValue(kUser, kShellKey, name) != RegistryValue::FromDword(round)) {
          _exit(1);
        }
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  const std::string expected = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora]\n";
  for (int writer = 0; writer < kWriters; ++writer) {
    EXPECT_EQ(store_.ReadValue(kUser, kShellKey, "Writer" + std::to_string(writer)),
              RegistryValue::FromDword(kRounds - 1));
  }
  const std::string bytes = ReadBytes(UserFile());
  EXPECT_TRUE(bytes.starts_with(expected)) << bytes;
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3 + kWriters) << bytes;
}

// ---- Locations
// ------------------------------------------------------------------------------------

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(FileRegistryStoreLocationTest, FilesFollowTheXdgVariables) {
  const TempFolder folder;
  const fs::path root = folder.path();
  WriteBytes(root / "first" / "velmora" / "system.reg",
             "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Demo]\n\"From\"=\"first\"\n");
  WriteBytes(root / "second" / "velmora" / "system.reg",
             "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Demo]\n\"From\"=\"second\"\n");
  const struct {
    std::optional<std::string> config_home, config_dirs;
    fs::path user_file;
    std::string machine_from;
  } cases[] = {
      {(root / "config").string(), (root / "first").string() + ":" + (root / "second").string(),
       root / "config" / "velmora" / "user.reg", "first"},
      {std::nullopt, "relative:" + (root / "second").string(),
       root / "home" / ".config" / "velmora" / "user.reg", "second"},
      {"relative", (root / "first").string(), root / "home" / ".config" / "velmora" / "user.reg",
       "first"},
  };
  const ScopedEnv home("HOME", (root / "home").string());
  for (const auto& c : cases) {
    const ScopedEnv config_home("XDG_CONFIG_HOME", c.config_home);
    const ScopedEnv config_dirs("XDG_CONFIG_DIRS", c.config_dirs);
    FileRegistryStore store = FileRegistryStore::FromEnvironment();
    fs::remove(c.user_file);
    ASSERT_TRUE(store.WriteValue(kUser, kShellKey, "FindCaseSens", RegistryValue::FromDword(0)));
    EXPECT_TRUE(fs::exists(c.user_file)) << c.user_file;
    EXPECT_EQ(store.ReadValue(kMachine, "Demo", "From"), RegistryValue::FromText(c.machine_from));
  }
}

}  // namespace
}  // namespace velmora
