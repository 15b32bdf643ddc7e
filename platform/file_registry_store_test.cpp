/*
 * Tests FileRegistryStore against real files in a fresh temporary folder, comparing the store's
 * answers and the exact bytes it leaves on disk. Each fixture test starts with a store bound to
 * user.reg and system.reg in that folder, and many tests build further stores on other paths or
 * lock timeouts. The cases cover reading the text form, edits that keep every other byte, key
 * creation, file modes, damaged or unusable files, and forked writers racing or being killed
 * mid-write. They also cover symbolic links, the Unicode export encodings, a lock that is never
 * released and the XDG locations. The helpers WriteBytes and ReadBytes move raw bytes, so each
 * expected string is the whole file.
 */
#include "platform/file_registry_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/registry_test_support.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// ---- The file form ---------------------------------------------------------------------------

class FileRegistryStoreTest : public testing::Test {
 protected:
  fs::path UserFile() const { return folder_.path() / "user.reg"; }
  fs::path MachineFile() const { return folder_.path() / "system.reg"; }

  TempFolder folder_;
  // folder_ is declared before store_, so it is built first and UserFile() and MachineFile()
  // already point into the temporary folder when store_ is initialized.
  FileRegistryStore store_{UserFile(), MachineFile()};
};

TEST_F(FileRegistryStoreTest, ReadsHandWrittenFile) {
  const fs::path fixture = fs::path(__FILE__).parent_path() / "testdata" / "hand_written.reg";
  // The user file does not exist, so only the machine root has content. The fixture is read in
  // place beside this source file and is never written.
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
  // The value name is streamed into a failing expectation so the broken case can be told apart.
  for (const auto& c : cases)
    EXPECT_EQ(store.ReadValue(kMachine, c.key, c.name), c.value) << c.name;
  // Both paths are spelled "Software", while the fixture's sections are spelled "SOFTWARE" in the
  // lookups above, so key lookups also ignore case.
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
  // The file is deleted before each case so no case sees the previous one's result. An empty
  // "before" leaves the file missing, which is the last case.
  for (const auto& c : cases) {
    fs::remove(UserFile());
    if (!c.before.empty()) WriteBytes(UserFile(), c.before);
    EXPECT_TRUE(store_.WriteValue(kUser, kShellKey, "FindCaseSens", RegistryValue::FromDword(1)))
        << c.what;
    // The whole file is compared, so any byte the write moved, reformatted or dropped outside the
    // edited line fails the case.
    EXPECT_EQ(ReadBytes(UserFile()), c.after) << c.what;
  }
}

TEST_F(FileRegistryStoreTest, CreateKeyAddsOnlyAMissingSection) {
  // On a missing file, creating the key writes the header, a blank line and the bare section, with
  // no value lines.
  ASSERT_TRUE(store_.CreateKey(kUser, kShellKey));
  EXPECT_EQ(ReadBytes(UserFile()), "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora]\n");

  const std::string parent_by_subkey = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora\\Sub]\n";
  WriteBytes(UserFile(), parent_by_subkey);
  // A section for a subkey already makes its parent exist, so creating the parent adds nothing and
  // the file keeps its bytes exactly.
  ASSERT_TRUE(store_.CreateKey(kUser, kShellKey));
  EXPECT_EQ(ReadBytes(UserFile()), parent_by_subkey);
}

// Sets the process's umask for one scope.
class ScopedUmask {
 public:
  // umask sets the new mask and returns the previous one, which the destructor puts back so later
  // tests run with the process's own mask.
  explicit ScopedUmask(mode_t mask) : old_(umask(mask)) {}
  ~ScopedUmask() { umask(old_); }

 private:
  mode_t old_;
};

// A new file follows the user's umask; a file replaced by a new one keeps the mode it had.
TEST_F(FileRegistryStoreTest, NewFileFollowsTheUmaskRewrittenFileKeepsItsMode) {
  // The expected modes are 0666 with the mask's bits cleared: 022 gives 0644 and 077 gives 0600.
  for (const auto& [mask, mode] : {std::pair{022, 0644}, std::pair{077, 0600}}) {
    const ScopedUmask scoped(static_cast<mode_t>(mask));
    fs::remove(UserFile());
    ASSERT_TRUE(store_.CreateKey(kUser, kShellKey));
    EXPECT_EQ(fs::status(UserFile()).permissions(), fs::perms(mode)) << std::oct << mask;
  }
  // The mode is changed to 0640 by hand after the masks are restored. The rewrite replaces the
  // file with a new one, yet the check after it still expects 0640 rather than the umask's result.
  fs::permissions(UserFile(), fs::perms(0640));
  ASSERT_TRUE(store_.WriteValue(kUser, kShellKey, "FindCaseSens", RegistryValue::FromDword(1)));
  EXPECT_EQ(fs::status(UserFile()).permissions(), fs::perms(0640));
}

TEST_F(FileRegistryStoreTest, DamagedFileReadsAsMissingAndSurvivesAWrite) {
  std::string junk;
  // Four passes over all 256 byte values give 1024 bytes, including NUL, CR, LF and the bytes that
  // could start a byte order mark.
  for (int round = 0; round < 4; ++round) {
    for (int byte = 0; byte < 256; ++byte) junk += static_cast<char>(byte);
  }
  // A section line without its closing bracket and a dword with no digits: neither may count as
  // the key or the value.
  junk += "[HKEY_CURRENT_USER\\Software\\Velmora\n\"FindCaseSens\"=dword:\n";
  // 1 << 20 is 1 MiB of 'x' with no line ending, so the written value must be placed after a line
  // ending of its own.
  junk += std::string(1 << 20, 'x');  // a long last line without ending
  WriteBytes(UserFile(), junk);

  EXPECT_FALSE(store_.KeyExists(kUser, kShellKey));
  EXPECT_FALSE(store_.ReadValue(kUser, kShellKey, "FindCaseSens"));
  ASSERT_TRUE(store_.WriteValue(kUser, kShellKey, "FindCaseSens", RegistryValue::FromDword(1)));
  EXPECT_EQ(store_.ReadValue(kUser, kShellKey, "FindCaseSens"), RegistryValue::FromDword(1));
  // The damaged bytes survive as a prefix, so the write appended rather than replacing the file.
  EXPECT_TRUE(ReadBytes(UserFile()).starts_with(junk));
}

TEST_F(FileRegistryStoreTest, UnusableFilePlacesFailWithoutHanging) {
  // A FIFO where the file should be: opening it for reading must not wait for a writer.
  ASSERT_EQ(mkfifo(UserFile().c_str(), 0600), 0);
  // Reading sees no key instead of blocking in open. The write fails and the FIFO is still in
  // place afterwards, not replaced by a regular file.
  EXPECT_FALSE(store_.KeyExists(kUser, kShellKey));
  EXPECT_FALSE(store_.WriteValue(kUser, kShellKey, "FindCaseSens", RegistryValue::FromDword(1)));
  EXPECT_TRUE(fs::is_fifo(UserFile()));

  // A plain file where the folder should be.
  WriteBytes(folder_.path() / "plain", "not a folder");
  // The parent "folder" is a regular file, so neither creating the key nor writing a value can
  // make the file.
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
    // Each child is a separate process, so each writer works through its own store instance and
    // its own open of the lock.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Each writer checks its own last write after every round; another writer's update
      // built on an old copy of the file would lose it.
      FileRegistryStore store(UserFile(), MachineFile());
      const std::string name = "Writer" + std::to_string(writer);
      for (std::uint32_t round = 0; round < kRounds; ++round) {
        // A write followed by a read of the same name: if any other writer replaced the file from
        // a copy read before this write, the value read back would be older and the child fails.
        if (!store.WriteValue(kUser, kShellKey, name, RegistryValue::FromDword(round)) ||
            store.ReadValue(kUser, kShellKey, name) != RegistryValue::FromDword(round)) {
          // _exit ends the child without running exit handlers or flushing stdio, so the forked
          // copy of the test framework does not report or tear down anything in the child.
          _exit(1);
        }
      }
      // Children leave only through _exit, with status 0 for success and 1 for a lost update,
      // which the parent reads below.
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
    // Every writer's final round, kRounds - 1 = 24, must be the value left on disk.
    EXPECT_EQ(store_.ReadValue(kUser, kShellKey, "Writer" + std::to_string(writer)),
              RegistryValue::FromDword(kRounds - 1));
  }
  const std::string bytes = ReadBytes(UserFile());
  EXPECT_TRUE(bytes.starts_with(expected)) << bytes;
  // Three newlines come from the header, the blank line and the section line. With 4 writers, 7 in
  // all means each name kept exactly one line, so every rewrite replaced its line in place.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3 + kWriters) << bytes;
}

// ---- Faults found in use ----------------------------------------------------------------------

// A hex list whose last line still ends in its continuation backslash would swallow a line written
// right after it.
TEST_F(FileRegistryStoreTest, ValueWrittenAfterCutHexListIsNotSwallowed) {
  const struct {
    const char* what;
    std::string before, after;
  } cases[] = {
      {"a blank line and the end of the file after the list",
       "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora]\n\"Blob\"=hex:01,02,\\\n\n",
       "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora]\n\"Blob\"=hex:01,02,\\\n\n"
       "\"FindCaseSens\"=dword:00000001\n\n"},
      {"the list ends the file without a line ending",
       "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Velmora]\r\n\"Blob\"=hex:01,\\\r\n  02,\\",
       "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Velmora]\r\n\"Blob\"=hex:01,\\\r\n  02,\\\r\n"
       "\r\n\"FindCaseSens\"=dword:00000001\r\n"},
      {"a section follows the list",
       "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora]\n\"Blob\"=hex:01,02,\\\n"
       "[HKEY_CURRENT_USER\\Software\\Other]\n",
       "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora]\n\"Blob\"=hex:01,02,\\\n\n"
       "\"FindCaseSens\"=dword:00000001\n[HKEY_CURRENT_USER\\Software\\Other]\n"},
      {"a new section after a list that ends the file",
       "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora\\Sub]\n\"Blob\"=hex:01,02,\\",
       "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora\\Sub]\n\"Blob\"=hex:01,02,\\\n\n"
       "[HKEY_CURRENT_USER\\Software\\Velmora]\n\"FindCaseSens\"=dword:00000001\n"},
  };
  for (const auto& c : cases) {
    WriteBytes(UserFile(), c.before);
    EXPECT_TRUE(store_.WriteValue(kUser, kShellKey, "FindCaseSens", RegistryValue::FromDword(1)))
        << c.what;
    EXPECT_EQ(ReadBytes(UserFile()), c.after) << c.what;
    // Reading back proves the new line was not taken as part of the hex list.
    EXPECT_EQ(store_.ReadValue(kUser, kShellKey, "FindCaseSens"), RegistryValue::FromDword(1))
        << c.what;
  }
}

// A registry file kept elsewhere and linked in stays linked: the write goes to the end of the
// chain of links, a dangling end included, and replaces the file there.
TEST_F(FileRegistryStoreTest, SymlinkedFileStaysALinkAndItsTargetIsWritten) {
  const fs::path config = folder_.path() / "config";
  const fs::path dotfiles = folder_.path() / "dotfiles";
  fs::create_directories(config);
  fs::create_directories(dotfiles);
  WriteBytes(dotfiles / "user.reg", "REGEDIT4\n\n; mine\n");
  // hop.reg is a relative link inside dotfiles, so the "link to a link" case resolves through two
  // hops to dotfiles/user.reg.
  fs::create_symlink("user.reg", dotfiles / "hop.reg");
  const struct {
    const char* what;
    fs::path link_to, target;
  } cases[] = {
      {"a relative link", "../dotfiles/user.reg", dotfiles / "user.reg"},
      {"an absolute link", dotfiles / "user.reg", dotfiles / "user.reg"},
      {"a link to a link", "../dotfiles/hop.reg", dotfiles / "user.reg"},
      {"a dangling link", "../dotfiles/new.reg", dotfiles / "new.reg"},
  };
  const fs::path link = config / "user.reg";
  std::uint32_t number = 0;
  for (const auto& c : cases) {
    fs::remove(link);
    // The link text is given as written, relative or absolute. Relative texts resolve from the
    // config folder, hence the leading "../".
    fs::create_symlink(c.link_to, link);
    FileRegistryStore store(link, MachineFile());
    // number counts 1 to 4, so each case must read back its own value and cannot pass on one left
    // by an earlier case.
    ++number;
    ASSERT_TRUE(store.WriteValue(kUser, kShellKey, "Number", RegistryValue::FromDword(number)))
        << c.what;
    ASSERT_TRUE(fs::is_symlink(link)) << c.what;
    // The link's own text must be unchanged, which shows the link was not replaced by a regular
    // file or rewritten to an absolute path.
    EXPECT_EQ(fs::read_symlink(link), c.link_to) << c.what;
    // symlink_status does not follow links, so the target itself must be a regular file, including
    // the one created for the dangling case.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.target))) << c.what;
    EXPECT_EQ(store.ReadValue(kUser, kShellKey, "Number"), RegistryValue::FromDword(number))
        << c.what;
  }
  // The first three cases wrote into this file, and its original comment line is still at the
  // start.
  EXPECT_TRUE(ReadBytes(dotfiles / "user.reg").starts_with("REGEDIT4\n\n; mine\n"));
  EXPECT_TRUE(fs::is_symlink(dotfiles / "hop.reg"));

  fs::remove(link);
  // The relative text "user.reg" resolves from config to config/user.reg, the link itself, so the
  // chain never ends.
  fs::create_symlink("user.reg", link);  // a loop
  FileRegistryStore looped(link, MachineFile());
  EXPECT_FALSE(looped.WriteValue(kUser, kShellKey, "Number", RegistryValue::FromDword(0)));
  EXPECT_TRUE(fs::is_symlink(link));
}

// A writer killed between creating its temporary file and the rename leaves that copy of the
// preferences behind; the next write must clear it, so that none pile up.
TEST_F(FileRegistryStoreTest, KilledWritersLeaveNoTemporaryFilesBehind) {
  constexpr int kKills = 100;
  for (int kill_count = 0; kill_count < kKills; ++kill_count) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      FileRegistryStore store(UserFile(), MachineFile());
      // The child writes forever and is only ever ended by SIGKILL, so some kills land between
      // making a temporary file and renaming it.
      for (std::uint32_t n = 0;; ++n) {
        store.WriteValue(kUser, kShellKey, "Count", RegistryValue::FromDword(n));
      }
    }
    // Kill times spread over a few writes.
    std::this_thread::sleep_for(std::chrono::microseconds(300 + (kill_count * 137) % 2000));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
  }
  // The parent's store_ makes one ordinary write after all the kills, and that write must remove
  // every leftover temporary file.
  ASSERT_TRUE(store_.WriteValue(kUser, kShellKey, "Count", RegistryValue::FromDword(0)));

  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // Only the registry file and its lock file may remain. The lock file is named after the registry
  // file with ".lock" added, the same name the held-lock test opens.
  EXPECT_EQ(names, (std::vector<std::string>{"user.reg", "user.reg.lock"}));
}

// UTF-8 text in another encoding, through the C library rather than the code under test.
std::string Encoded(const std::string& utf8, const char* encoding) {
  const iconv_t converter = iconv_open(encoding, "UTF-8");
  std::string in = utf8;
  // Four output bytes per input byte is enough for any target here: each UTF-8 byte yields at most
  // one character, and UTF-32 takes four bytes per character.
  std::string out(in.size() * 4, '\0');
  char* in_next = in.data();
  char* out_next = out.data();
  std::size_t in_left = in.size();
  std::size_t out_left = out.size();
  // iconv advances both pointers and counts down both lengths, so out_left afterwards is the
  // unused tail that the resize below cuts off.
  const std::size_t result = iconv(converter, &in_next, &in_left, &out_next, &out_left);
  iconv_close(converter);
  // A result of 0 means every character converted reversibly, so a bad test string shows up here
  // rather than as a confusing store failure.
  EXPECT_EQ(result, 0u) << utf8;
  out.resize(out.size() - out_left);
  return out;
}

// The system's registry editor exports its Unicode form: UTF-16LE with a mark, text data in hex
// form as UTF-16LE too; people save it again as UTF-8. Such files read, and a write keeps their
// encoding.
TEST_F(FileRegistryStoreTest, UnicodeExportsReadAndKeepTheirEncoding) {
  const std::string section =
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Velmora]\r\n";
  const std::string before = section +
                             "\"FindCaseSens\"=dword:00000001\r\n\"Имя\"=\"Текст\"\r\n"
                             "\"Temp\"=hex(2):25,00,54,00,45,00,4d,00,50,00,25,00,00,00\r\n";
  const std::string after = section +
                            "\"FindCaseSens\"=dword:00000000\r\n\"Имя\"=\"Текст\"\r\n"
                            "\"Temp\"=hex(2):25,00,54,00,45,00,4d,00,50,00,25,00,00,00\r\n"
                            "\"Path\"=hex(2):25,00,1f,04,43,04,42,04,4c,04,25,00,00,00\r\n";
  // The names and data passed to the store are single-byte code page text, while the files hold
  // UTF-8 or UTF-16LE, so the store converts in both directions.
  const RegistryValue path = RegistryValue::FromText("%\xCF\xF3\xF2\xFC%", kRegExpandSz);  // %Путь%
  const struct {
    const char* what;
    std::string (*encode)(const std::string&);
  } encodings[] = {
      {"UTF-16LE with mark",
       [](const std::string& text) { return "\xFF\xFE" + Encoded(text, "UTF-16LE"); }},
      {"UTF-8 with mark", [](const std::string& text) { return "\xEF\xBB\xBF" + text; }},
      {"UTF-8", [](const std::string& text) { return text; }},
  };
  // The same before and after texts go through each encoding. A write must come back in the
  // encoding, byte order mark included, that the file had.
  for (const auto& e : encodings) {
    WriteBytes(UserFile(), e.encode(before));
    EXPECT_EQ(store_.ReadValue(kUser, kShellKey, "FindCaseSens"), RegistryValue::FromDword(1))
        << e.what;
    EXPECT_EQ(store_.ReadValue(kUser, kShellKey, "\xC8\xEC\xFF"),  // Имя
              RegistryValue::FromText("\xD2\xE5\xEA\xF1\xF2"))     // Текст
        << e.what;
    EXPECT_EQ(store_.ReadValue(kUser, kShellKey, "Temp"),
              RegistryValue::FromText("%TEMP%", kRegExpandSz))
        << e.what;

    ASSERT_TRUE(store_.WriteValue(kUser, kShellKey, "FindCaseSens", RegistryValue::FromDword(0)))
        << e.what;
    ASSERT_TRUE(store_.WriteValue(kUser, kShellKey, "Path", path)) << e.what;
    // The changed dword stays on its own line, and the new expandable string is appended as hex(2)
    // data in UTF-16LE, as the export form writes it.
    EXPECT_EQ(ReadBytes(UserFile()), e.encode(after)) << e.what;
    EXPECT_EQ(store_.ReadValue(kUser, kShellKey, "Path"), path) << e.what;
  }
}

// What cannot be written back byte for byte is read as far as it goes and never written to.
TEST_F(FileRegistryStoreTest, FileThatCannotBeWrittenBackAsItWasIsNeverWritten) {
  const std::string text =
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Velmora]\r\n"
      "\"FindCaseSens\"=dword:00000001\r\n";
  const struct {
    const char* what;
    std::string bytes;
    bool readable;
  } cases[] = {
      {"UTF-16LE with an odd last byte", "\xFF\xFE" + Encoded(text, "UTF-16LE") + "A", true},
      {"UTF-16LE with a lone surrogate",
       "\xFF\xFE" + Encoded(text, "UTF-16LE") + std::string("\x00\xD8", 2), true},
      {"a character outside the code page", "\xFF\xFE" + Encoded(text + "; 日本\r\n", "UTF-16LE"),
       true},
      {"UTF-8 that is not valid", text + "; \xC0\xFF\r\n", true},
      {"UTF-16BE", "\xFE\xFF" + Encoded(text, "UTF-16BE"), false},
      {"UTF-32LE", std::string("\xFF\xFE\0\0", 4) + Encoded(text, "UTF-32LE"), false},
  };
  for (const auto& c : cases) {
    WriteBytes(UserFile(), c.bytes);
    EXPECT_EQ(store_.ReadValue(kUser, kShellKey, "FindCaseSens").has_value(), c.readable) << c.what;
    EXPECT_FALSE(store_.WriteValue(kUser, kShellKey, "FindCaseSens", RegistryValue::FromDword(0)))
        << c.what;
    // The file keeps every byte after the refused write.
    EXPECT_EQ(ReadBytes(UserFile()), c.bytes) << c.what;
  }
}

// A lock that another process never gives back makes a write fail instead of waiting for ever.
TEST_F(FileRegistryStoreTest, HeldLockFailsTheWriteInsteadOfHanging) {
  // A 100 ms timeout keeps the failing write short, well inside the releaser's three seconds.
  FileRegistryStore store(UserFile(), MachineFile(), std::chrono::milliseconds(100));
  const int holder =
      open((UserFile().string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // flock locks belong to an open file description, so this lock blocks the store's own separate
  // open of the same lock file even inside one process.
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  // The holder lets go at the latest after a few seconds, so that a write waiting for ever fails
  // this test instead of hanging it.
  std::promise<void> written;
  std::thread releaser([&holder, done = written.get_future()] {
    // The thread wakes either when the write has returned and the promise is set, or after three
    // seconds, and closing the descriptor releases the lock.
    done.wait_for(std::chrono::seconds(3));
    close(holder);
  });
  EXPECT_FALSE(store.WriteValue(kUser, kShellKey, "FindCaseSens", RegistryValue::FromDword(1)));
  written.set_value();
  releaser.join();
  // The refused write did not create the registry file, so it gave up before writing anything.
  EXPECT_FALSE(fs::exists(UserFile()));
  // After join the lock is free, and the same store can now write.
  EXPECT_TRUE(store.WriteValue(kUser, kShellKey, "FindCaseSens", RegistryValue::FromDword(1)));
}

// ---- Locations ---------------------------------------------------------------------------------

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // getenv's pointer may change after setenv, so the old value is copied into a string.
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
  // Only a pointer is kept, so name must outlive the object; the tests pass string literals.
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
  // HOME points into the temporary folder for every case, so the fallback never touches the real
  // home folder.
  const ScopedEnv home("HOME", (root / "home").string());
  for (const auto& c : cases) {
    const ScopedEnv config_home("XDG_CONFIG_HOME", c.config_home);
    const ScopedEnv config_dirs("XDG_CONFIG_DIRS", c.config_dirs);
    FileRegistryStore store = FileRegistryStore::FromEnvironment();
    // The second and third cases share one user file, so it is deleted first and its existence
    // proves this case's write made it.
    fs::remove(c.user_file);
    // None of the velmora folders exist beforehand, so the write succeeding also shows that
    // missing parent folders are created.
    ASSERT_TRUE(store.WriteValue(kUser, kShellKey, "FindCaseSens", RegistryValue::FromDword(0)));
    EXPECT_TRUE(fs::exists(c.user_file)) << c.user_file;
    EXPECT_EQ(store.ReadValue(kMachine, "Demo", "From"), RegistryValue::FromText(c.machine_from));
  }
}

}  // namespace
}  // namespace velmora
