/*
 * Tests the name pattern matcher on its own, then NativeFolderListing on real files in a temporary
 * folder mapped through NativePaths, then FixedFolderListing on names held in memory. The native
 * tests cover which entries are listed and in what byte order. They also check that names convert
 * to the code page and lead back to the same files, and that missing or non-folder paths give
 * empty lists.
 */
#include "platform/native_folder_listing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/fixed_folder_listing.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(MatchesNamePatternTest, WildcardsAndCase) {
  // Take a.htm.htm against *.htm. The literal .htm first matches the first .htm, leaving bytes
  // with no pattern left. The matcher then returns to the star and lets it take one byte more each
  // time, until .htm lines up with the end of the name.
  const struct {
    std::string name, pattern;
    bool matches;
  } cases[] = {
      {"index.htm", "*.htm", true},
      {"INDEX.HTM", "*.htm", true},
      {"Index.Htm", "*.HTM", true},
      {".htm", "*.htm", true},
      {"x.html", "*.htm", false},
      {"x.htm.bak", "*.htm", false},
      {"htm", "*.htm", false},
      {"a.htm.htm", "*.htm", true},  // the star must give back what the suffix needs
      {"a.htm", "?.htm", true},
      {"ab.htm", "?.htm", false},
      {".htm", "?.htm", false},
      {"abc", "a**c", true},
      {"aXbXc", "*b*c", true},
      {"aXbXd", "*b*c", false},
      {"", "*", true},
      {"", "", true},
      {"a", "", false},
      // "ПРИВЕТ.htm" against "привет*": Cyrillic folds too.
      {"\xCF\xD0\xC8\xC2\xC5\xD2.htm", "\xEF\xF0\xE8\xE2\xE5\xF2*", true},
      // "Ёлка" against "ёлка".
      {"\xA8\xEB\xEA\xE0", "\xB8\xEB\xEA\xE0", true},
      // "?" stands for one byte of the code page, whatever it is.
      {"\xC0.htm", "?.htm", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesNamePattern(c.name, c.pattern), c.matches) << c.name << " / " << c.pattern;
  }
}

TEST(MatchesNamePatternTest, ManyStarsOnALongNameFinish) {
  // There are 50 stars on a name of 100000 bytes. A matcher that tried every split for each star
  // would not finish. This one retries only from the last star, so both calls end, and the
  // trailing b forces the failing case to scan the whole name.
  const std::string name(100000, 'a');
  std::string pattern;
  for (int i = 0; i < 50; ++i) pattern += "*a";
  EXPECT_TRUE(MatchesNamePattern(name, pattern));
  EXPECT_FALSE(MatchesNamePattern(name, pattern + "b"));
}

class NativeFolderListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX and creates the folder, so each test gets a fresh, empty root.
    std::string pattern = ::testing::TempDir() + "folder_listing_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directory(root_ / "pages");
  }
  void TearDown() override { fs::remove_all(root_); }

  void WriteFile(const fs::path& path) { std::ofstream(path) << "<html></html>"; }

  fs::path root_;
};

TEST_F(NativeFolderListingTest, ListsMatchingFilesOnlySortedByBytes) {
  const fs::path pages = root_ / "pages";
  for (const char* name :
       {"index.htm", "Mixed.HTM", ".hidden.htm", "x.html", "x.htm.bak", "notes.txt"}) {
    WriteFile(pages / name);
  }
  // A folder named a.htm matches the pattern but must be skipped, and its inner.htm must not
  // appear because the listing is not recursive.
  fs::create_directory(pages / "a.htm");
  WriteFile(pages / "a.htm" / "inner.htm");
  // The fifo f.htm is not a regular file; the listing checks only its type and never opens it, so
  // the listing does not block.
  ASSERT_EQ(mkfifo((pages / "f.htm").c_str(), 0600), 0);
  // The status follows links, so link.htm counts as a regular file, dead.htm has no status and is
  // skipped, and dir_link.htm is a folder.
  fs::create_symlink("index.htm", pages / "link.htm");
  fs::create_symlink("missing.htm", pages / "dead.htm");
  fs::create_directory_symlink("a.htm", pages / "dir_link.htm");

  const NativePaths paths(root_);
  const NativeFolderListing listing(paths);
  const std::string folder = paths.ProgramFolder() + "pages";
  // Byte order puts '.' (0x2E) before 'M' (0x4D) before 'i' (0x69) before 'l' (0x6C), hence the
  // expected sequence.
  EXPECT_THAT(listing.MatchingFiles(folder, "*.htm"),
              ElementsAre(".hidden.htm", "Mixed.HTM", "index.htm", "link.htm"));
  // The folder may be given with or without its trailing backslash.
  EXPECT_EQ(listing.MatchingFiles(folder + "\\", "*.htm"), listing.MatchingFiles(folder, "*.htm"));
  EXPECT_THAT(listing.MatchingFiles(folder, "*.txt"), ElementsAre("notes.txt"));
}

TEST_F(NativeFolderListingTest, NamesComeBackInTheCodePageAndLeadBackToTheirFiles) {
  const fs::path pages = root_ / "pages";
  const fs::path files[] = {pages / "日本.htm", pages / "ёлка.htm", pages / "Привет.htm"};
  for (const fs::path& file : files) WriteFile(file);

  const NativePaths paths(root_);
  const NativeFolderListing listing(paths);
  const std::string folder = paths.ProgramFolder() + "pages\\";
  const auto names = listing.MatchingFiles(folder, "*.htm");
  // Characters the code page lacks come back as "?"; bytes decide the order.
  ASSERT_THAT(names, ElementsAre("??.htm", "\xB8\xEB\xEA\xE0.htm", "\xCF\xF0\xE8\xE2\xE5\xF2.htm"));
  // Each returned name, the one holding "?" included, leads back through ToNative to the file at
  // the same position in files.
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_TRUE(fs::equivalent(paths.ToNative(folder + names[i]), files[i])) << files[i];
  }
  // The pattern mixes lower and upper case, so only locale folding lets it match the third name.
  EXPECT_THAT(listing.MatchingFiles(folder, "\xEF\xD0\xC8*"), ElementsAre(names[2]));  // "пРИ*"
}

TEST_F(NativeFolderListingTest, MissingFolderOrFileGivesAnEmptyList) {
  WriteFile(root_ / "pages" / "index.htm");
  const NativePaths paths(root_);
  const NativeFolderListing listing(paths);
  // A missing folder makes the directory iterator fail at once, which gives an empty list.
  EXPECT_THAT(listing.MatchingFiles(paths.ProgramFolder() + "absent\\", "*.htm"), IsEmpty());
  // A file where the folder should be.
  EXPECT_THAT(listing.MatchingFiles(paths.ProgramFolder() + "pages\\index.htm", "*"), IsEmpty());
}

TEST(FixedFolderListingTest, FiltersTheGivenNamesAndKeepsTheirOrder) {
  FixedFolderListing listing;
  // The folder is set without a trailing backslash and asked for with one; both map to the same
  // key. Names keep the given order unsorted, and A.HTM matches only through case folding.
  listing.SetFiles("C:\\disc\\Orvanti", {"b.htm", "A.HTM", "c.html", "a.txt"});
  EXPECT_THAT(listing.MatchingFiles("C:\\disc\\Orvanti\\", "*.htm"), ElementsAre("b.htm", "A.HTM"));
  EXPECT_THAT(listing.MatchingFiles("C:\\other\\", "*.htm"), IsEmpty());
}

}  // namespace
}  // namespace velmora
