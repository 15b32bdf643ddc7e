/*
 * Checks NativePaths against a temporary program folder. SetUp builds the tree and TearDown
 * deletes it. The folder's name mixes blanks, Cyrillic and characters Windows-1251 lacks. Beside a
 * folder it holds a file whose name differs only in case. The tests cover the folder's Windows
 * form, round trips of every entry, case-insensitive matching, and paths outside the folder or
 * relative to the current directory.
 */
#include "platform/native_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "common/cp1251.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class NativePathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps concurrent runs of the test binary apart.
    root_ = fs::temp_directory_path() / ("native_paths_test." + std::to_string(::getpid()));
    // A program folder whose name holds blanks, Cyrillic and characters Windows-1251 lacks.
    disc_ = root_ / "Мой диск ✓ 日本 (1)";
    // The file "orvanti" and the folder "ORVANTI" differ only in case, which lets tests check that
    // a file never stands in for a folder.
    for (const char* file : {"orvanti", "ORVANTI/Index.htm", "ORVANTI/page one.HTM",
                             "ORVANTI/✓ mark.htm", "data/Данные/Термин.txt", "disk.id"}) {
      Touch(disc_ / file);
    }
  }
  void TearDown() override { fs::remove_all(root_); }

  static void Touch(const fs::path& file) {
    // The parent folders are created first, because opening an ofstream does not create them.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
  }

  fs::path root_;
  fs::path disc_;
};

TEST_F(NativePathsTest, ProgramFolderInWindowsForm) {
  const NativePaths paths(disc_);
  const std::string& folder = paths.ProgramFolder();
  EXPECT_TRUE(folder.starts_with("\\"));
  // Each of the three characters Windows-1251 lacks appears as a single question mark.
  EXPECT_TRUE(folder.ends_with("\\\xCC\xEE\xE9 \xE4\xE8\xF1\xEA ? ?? (1)\\"));
  EXPECT_EQ(NativePaths(disc_ / "").ProgramFolder(), folder);
}

TEST_F(NativePathsTest, EveryFileInsideTheProgramFolderRoundTrips) {
  const NativePaths paths(disc_);
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(disc_)) {
    const std::string windows = paths.ToWindows(entry.path());
    EXPECT_TRUE(windows.starts_with(paths.ProgramFolder())) << windows;
    EXPECT_EQ(paths.ToNative(windows), entry.path()) << entry.path();
    ++files;
  }
  // The recursive iterator yields folders as well as files: the six files plus "ORVANTI", "data"
  // and its subfolder make 9.
  EXPECT_EQ(files, 9);
}

TEST_F(NativePathsTest, ComponentsMatchIgnoringCaseWhenNotExact) {
  const NativePaths paths(disc_);
  const std::string& folder = paths.ProgramFolder();
  const struct {
    std::string windows;
    fs::path native;
  } cases[] = {
      // The file "orvanti" never stands in for the folder "ORVANTI".
      {folder + "Orvanti\\index.htm", disc_ / "ORVANTI/Index.htm"},
      {folder + "orvanti\\INDEX.HTM", disc_ / "ORVANTI/Index.htm"},
      {folder + "Orvanti\\", disc_ / "ORVANTI/"},
      {folder + "Orvanti", disc_ / "orvanti"},
      {folder + "DISK.ID", disc_ / "disk.id"},
      {folder +
           "data\\\xE4\xE0\xED\xED\xFB\xE5\\\xD2\xC5\xD0\xCC\xC8\xCD.TXT",  // данные\ТЕРМИН.TXT
       disc_ / "data/Данные/Термин.txt"},
      {folder + "Orvanti\\? mark.htm", disc_ / "ORVANTI/✓ mark.htm"},
      {folder + "Orvanti\\new.htm", disc_ / "ORVANTI/new.htm"},  // missing: kept as written
      {folder + "none\\Index.htm", disc_ / "none/Index.htm"},
      {folder + "data\\\\x", disc_ / "data/x"},
      {folder, disc_ / ""},
  };
  for (const auto& c : cases) EXPECT_EQ(paths.ToNative(c.windows), c.native) << c.windows;
}

TEST_F(NativePathsTest, PathsOutsideTheProgramFolder) {
  const NativePaths paths(disc_);
  EXPECT_EQ(paths.ToNative("\\tmp\\x y.txt"), fs::path("/tmp/x y.txt"));
  EXPECT_EQ(paths.ToWindows("/tmp/x y.txt"), "\\tmp\\x y.txt");
  // A two-byte UTF-8 character becomes one Windows-1251 byte.
  EXPECT_EQ(paths.ToWindows("/tmp/\xD0\x96"), "\\tmp\\\xC6");  // Ж

  // Relative paths stay relative, matched against the current folder.
  const fs::path saved = fs::current_path();
  // Relative lookups list the current directory, so the test enters the program folder and
  // restores the previous one afterwards. The second case shows that a missing relative path is
  // kept as written.
  fs::current_path(disc_);
  EXPECT_EQ(paths.ToNative("Orvanti\\Index.htm"), fs::path("ORVANTI/Index.htm"));
  EXPECT_EQ(paths.ToNative("FlashPlugin\\Install.exe"), fs::path("FlashPlugin/Install.exe"));
  fs::current_path(saved);
}

}  // namespace
}  // namespace velmora
