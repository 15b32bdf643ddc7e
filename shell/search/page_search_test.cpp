/*
 * Runs SearchPages over a temporary folder through the native listing and paths, and over a fixed
 * listing. The tests check which files are searched and the order and form of the returned paths
 * and titles. They also check that a listed name which cannot be read is left out.
 */
#include "shell/search/page_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "common/cp1251.h"
#include "platform/fixed_folder_listing.h"
#include "platform/native_folder_listing.h"
#include "platform/native_paths.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PageSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("page_search_test." + std::to_string(::getpid()));
    // The subfolder holds a page that must not be found, as the search stays in the folder itself.
    fs::create_directories(root_ / "Orvanti" / "sub");
  }
  void TearDown() override { fs::remove_all(root_); }

  void Page(const std::string& name, const std::string& utf8) {
    std::ofstream(root_ / "Orvanti" / name, std::ios::binary) << Utf8ToCp1251(utf8);
  }

  fs::path root_;
};

TEST_F(PageSearchTest, SearchesEveryHtmFileOfTheFolderOnly) {
  Page("index.htm", "<title>Главная</title>\r\nСлово на главной");
  Page("B.HTM", "<title>Вторая</title>\r\nещё одно СЛОВО");
  Page(".hidden.htm", "слово в скрытой странице");
  Page("none.htm", "<title>Пусто</title>\r\nничего");
  Page("notes.html", "слово");
  Page("notes.txt", "слово");
  Page("sub/deep.htm", "слово");
  fs::create_directory(root_ / "Orvanti" / "folder.htm");
  const NativePaths paths(root_);
  const NativeFolderListing listing(paths);
  // The Orvanti folder without its trailing backslash, which SearchPages adds.
  const std::string folder = paths.ProgramFolder() + "Orvanti";

  // Found are the hidden page, the page with the capital extension and index.htm, in that order.
  // Left out are none.htm, which lacks the word, the .html and .txt files, the page in sub and the
  // folder named folder.htm.
  EXPECT_THAT(SearchPages(listing, paths, folder, Utf8ToCp1251("слово"), false),
              ElementsAre(FoundPage{"", folder + "\\.hidden.htm"},
                          FoundPage{Utf8ToCp1251("Вторая"), folder + "\\B.HTM"},
                          FoundPage{Utf8ToCp1251("Главная"), folder + "\\index.htm"}));
  EXPECT_THAT(SearchPages(listing, paths, folder + "\\", Utf8ToCp1251("СЛОВО"), true),
              ElementsAre(FoundPage{Utf8ToCp1251("Вторая"), folder + "\\B.HTM"}));
  EXPECT_THAT(SearchPages(listing, paths, folder, "", false), IsEmpty());
  EXPECT_THAT(SearchPages(listing, paths, folder + "\\missing", "a", false), IsEmpty());
}

TEST_F(PageSearchTest, KeepsTheListingsOrderAndSkipsPagesThatCannotBeRead) {
  Page("a.htm", "x");
  Page("c.htm", "x");
  const NativePaths paths(root_);
  FixedFolderListing listing;
  const std::string folder = paths.ProgramFolder() + "Orvanti\\";
  // gone.htm is listed but absent and is skipped; the others keep the listing's order, c before a.
  listing.SetFiles(folder, {"c.htm", "gone.htm", "a.htm"});
  EXPECT_THAT(SearchPages(listing, paths, folder, "x", false),
              ElementsAre(FoundPage{"", folder + "c.htm"}, FoundPage{"", folder + "a.htm"}));
}

}  // namespace
}  // namespace velmora
