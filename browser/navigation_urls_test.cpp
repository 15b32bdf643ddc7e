#include "browser/navigation_urls.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "browser/browser.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class NavigationUrlsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("velmora-urls-" + std::to_string(getpid()));
    fs::create_directories(folder_ / "Orvanti");
    fs::create_directories(folder_ / "Данные");
    std::ofstream(folder_ / "Orvanti" / "page.htm") << "<p>page";
    std::ofstream(folder_ / "Данные" / "стр.htm") << "<p>page";
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Uri(const std::string& relative) { return "file://" + (folder_ / relative).string(); }

  fs::path folder_;
};

TEST_F(NavigationUrlsTest, TheProgramsOwnNavigationReportsThePathAsAsked) {
  NavigationUrls urls{NativePaths(folder_)};
  const std::string program_folder = NativePaths(folder_).ProgramFolder();
  // Written in capitals; found on disk through the case-insensitive fallback.
  const std::string asked = program_folder + "ORVANTI\\PAGE.HTM";
  const std::string uri = urls.RequestUri(asked);
  EXPECT_EQ(uri, Uri("Orvanti/page.htm"));
  EXPECT_EQ(urls.UrlText(uri), asked);
  // A later navigation to the same file (a link, a reload) is not the program's request.
  EXPECT_EQ(urls.UrlText(uri), program_folder + "Orvanti\\page.htm");
}

TEST_F(NavigationUrlsTest, FilesInsideTheProgramFolderArriveInTheProgramsPathForm) {
  NavigationUrls urls{NativePaths(folder_)};
  const std::string program_folder = NativePaths(folder_).ProgramFolder();
  // "Данные\стр.htm" in Windows-1251; the engine reports it escaped.
  const std::string cyrillic = "\xC4\xE0\xED\xED\xFB\xE5\\\xF1\xF2\xF0.htm";
  const std::string escaped =
      "file://" + folder_.string() + "/%D0%94%D0%B0%D0%BD%D0%BD%D1%8B%D0%B5/%D1%81%D1%82%D1%80.htm";
  EXPECT_EQ(urls.UrlText(escaped), program_folder + cyrillic);
  EXPECT_EQ(urls.UrlText(Uri("Orvanti/page.htm#part2")),
            program_folder + "Orvanti\\page.htm#part2");
  // Unresolved dots are the engine's business, but must not leave the folder unnoticed.
  EXPECT_EQ(urls.UrlText(Uri("Orvanti/../Orvanti/page.htm")), program_folder + "Orvanti\\page.htm");
}

TEST_F(NavigationUrlsTest, OtherUrlsArriveAsWritten) {
  NavigationUrls urls{NativePaths(folder_)};
  const struct {
    std::string reported, expected;
  } cases[] = {
      {"e: CD2\\$$\\Install\\setup.exe", "e: CD2\\$$\\Install\\setup.exe"},
      {"c:$$\\Tools\\app", "c:$$\\Tools\\app"},
      // "e: Диск\$$\Установка\x.exe": the engine escapes the Cyrillic letters as UTF-8.
      {"e: %D0%94%D0%B8%D1%81%D0%BA\\$$\\%D0%A3%D1%81%D1%82%D0%B0%D0%BD%D0%BE%D0%B2%D0%BA%D0%B0"
       "\\x.exe",
       "e: \xC4\xE8\xF1\xEA\\$$\\\xD3\xF1\xF2\xE0\xED\xEE\xE2\xEA\xE0\\x.exe"},
      {"http://host/a%20b%41", "http://host/a%20b%41"},  // escapes of ASCII stay
      {"e: %FF%FE\\$$\\x", "e: %FF%FE\\$$\\x"},          // not UTF-8: left alone
      {"e: %D0\\$$\\x", "e: %D0\\$$\\x"},                // cut short
      {"x%D0%9", "x%D0%9"},
      {"file:///elsewhere/page.htm", "file:///elsewhere/page.htm"},
      {"file://server" + folder_.string() + "/Orvanti/page.htm",
       "file://server" + folder_.string() + "/Orvanti/page.htm"},
  };
  for (const auto& c : cases) EXPECT_EQ(urls.UrlText(c.reported), c.expected) << c.reported;
}

TEST_F(NavigationUrlsTest, OnlyTheProgramAndPagesInsideItsFolderAreItsOwn) {
  NavigationUrls urls{NativePaths(folder_)};
  const std::string command = "x:$$\\Tools\\setup";
  const std::string own_page = Uri("Orvanti/page.htm");
  const struct {
    std::string shown;
    bool own;
  } cases[] = {
      {own_page, true},
      {Uri("Orvanti/page.htm#part2"), true},
      {"http://example.com/page.htm", false},
      {"file:///elsewhere/page.htm", false},
      {"file://" + folder_.string() + "-next/page.htm", false},  // a folder of a similar name
      {"file://" + folder_.string() + "/Orvanti/../../page.htm", false},
      {"file://server" + folder_.string() + "/Orvanti/page.htm", false},
      {"", false},  // nothing shown yet
  };
  for (const auto& c : cases) EXPECT_EQ(urls.FromOwnPages(command, c.shown), c.own) << c.shown;

  // The program's own request counts whatever is shown; it is asked about before it is reported.
  const std::string asked = urls.RequestUri("\\tmp");
  EXPECT_TRUE(urls.FromOwnPages(asked, "http://example.com/page.htm"));
  urls.UrlText(asked);
  EXPECT_FALSE(urls.FromOwnPages(asked, "http://example.com/page.htm"));
}

TEST_F(NavigationUrlsTest, APathWithoutAnAbsolutePlaceIsRefused) {
  NavigationUrls urls{NativePaths(folder_)};
  EXPECT_THROW(urls.RequestUri("data\\page.htm"), BrowserError);
  EXPECT_THROW(urls.RequestUri(""), BrowserError);
}

}  // namespace
}  // namespace velmora
