/*
 * Tests LoadContentPackage against a package written into a fresh temporary folder for each test.
 * Each test then checks which fields of the result each step filled and what the shared
 * DictionaryTables kept. Files are written with "/" paths on disk, while expected error texts use
 * the Windows-form program folder through Windows(). Each test starts from WriteWholePackage and
 * removes or overwrites one file, either to make a single step fail or to probe an edge of the
 * dictionary's line handling.
 */
#include "viewer/content_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace velmora::viewer {
namespace {

namespace fs = std::filesystem;

class ContentLoaderTest : public testing::Test {
 protected:
  // The folder name joins the process id with a counter, so each test in one process, and each
  // parallel test process, gets its own folder.
  ContentLoaderTest() : folder_(fs::temp_directory_path() / ("viewer-content-" + Unique())) {
    fs::create_directories(folder_);
  }
  ~ContentLoaderTest() override { fs::remove_all(folder_); }

  static std::string Unique() {
    static int count = 0;
    return std::to_string(getpid()) + "-" + std::to_string(++count);
  }

  void Write(const std::string& path, const std::string& bytes) {
    const fs::path file = folder_ / path;
    fs::create_directories(file.parent_path());
    // Binary mode keeps the "\r\n" line ends exactly as written.
    std::ofstream(file, std::ios::binary) << bytes;
  }

  // The configuration value has a trailing blank, which the expected caption lacks. The outline's
  // leading blanks put the three items one level apart.
  void WriteWholePackage() {
    Write("data/cfg/lb.bs", "DISK\r\nFILE\r\n");
    Write("data/cfg/lb_1.bs", "disk\r\nfile\r\n");
    Write("data/shared/config.ini", "[Information]\r\nValue = Book title \r\n");
    Write("data/shared/index.cfg", "Book\r\n Chapter\r\n  Page <file=p.htm>\r\n");
  }

  LoadedContent Load() { return LoadContentPackage(paths_, tables_); }
  std::string Windows(const std::string& relative) { return paths_.ProgramFolder() + relative; }

  fs::path folder_;
  // paths_ is declared after folder_, so it is built from the folder already set; reordering these
  // members would hand it an unset path.
  NativePaths paths_{folder_};
  DictionaryTables tables_;
};

TEST_F(ContentLoaderTest, AWholePackageLoadsEveryStep) {
  WriteWholePackage();
  const LoadedContent content = Load();
  EXPECT_EQ(content.error, std::nullopt);
  EXPECT_TRUE(content.complete);
  EXPECT_EQ(content.caption, "Book title");
  EXPECT_EQ(content.outline_lines,
            (std::vector<std::string>{"Book", " Chapter", "  Page <file=p.htm>"}));
  ASSERT_EQ(content.nodes.size(), 3u);
  EXPECT_EQ(content.nodes[2].text, "Page ");
  EXPECT_EQ(content.nodes[2].picture, kPicturePage);
  EXPECT_EQ(tables_.Term(1), "FILE");
  EXPECT_EQ(tables_.Name(1), "file");
}

TEST_F(ContentLoaderTest, AMissingConfigurationGivesAnEmptyCaption) {
  WriteWholePackage();
  fs::remove(folder_ / "data/shared/config.ini");
  const LoadedContent content = Load();
  EXPECT_TRUE(content.complete);
  EXPECT_EQ(content.caption, "");
}

TEST_F(ContentLoaderTest, AMissingDictionaryFileEndsTheLoadingBeforeTheCaption) {
  WriteWholePackage();
  fs::remove(folder_ / "data/cfg/lb.bs");
  LoadedContent content = Load();
  // The dictionary's message is the path, a colon and the system text, unlike the "Cannot open
  // file" form the outline step uses.
  EXPECT_EQ(content.error, Windows("data\\cfg\\lb.bs") + ": No such file or directory");
  EXPECT_FALSE(content.caption);
  EXPECT_TRUE(content.nodes.empty());
  EXPECT_FALSE(content.complete);

  // WriteWholePackage restores lb.bs, so the terms load again before the name file fails.
  WriteWholePackage();
  fs::remove(folder_ / "data/cfg/lb_1.bs");
  content = Load();
  EXPECT_EQ(content.error, Windows("data\\cfg\\lb_1.bs") + ": No such file or directory");
  EXPECT_EQ(tables_.Term(0), "DISK") << "the terms loaded before stay";
  EXPECT_FALSE(content.caption);
}

TEST_F(ContentLoaderTest, AMissingOutlineKeepsDictionaryAndCaption) {
  WriteWholePackage();
  fs::remove(folder_ / "data/shared/index.cfg");
  const LoadedContent content = Load();
  EXPECT_EQ(content.error, "Cannot open file \"" + Windows("data\\shared\\index.cfg") +
                               "\". No such file or directory");
  EXPECT_EQ(content.caption, "Book title");
  EXPECT_TRUE(content.outline_lines.empty());
  EXPECT_TRUE(content.nodes.empty());
  EXPECT_EQ(tables_.Term(0), "DISK");
  EXPECT_FALSE(content.complete);
}

TEST_F(ContentLoaderTest, AnInvalidLevelKeepsTheNodesBeforeItWithoutPictures) {
  WriteWholePackage();
  // The fourth line has three leading blanks under a one-blank item, which raises the level error.
  // The fifth line is read but never becomes a node.
  Write("data/shared/index.cfg", "Book\r\n Chapter\r\n Page <file=p.htm>\r\n   Deep\r\n x\r\n");
  const LoadedContent content = Load();
  EXPECT_EQ(content.error, "Invalid level (3) for item \"Deep\"");
  EXPECT_EQ(content.outline_lines.size(), 5u);
  ASSERT_EQ(content.nodes.size(), 3u);
  // Pictures are given only to a tree without error, so even the page line keeps kPictureDisc.
  for (const auto& node : content.nodes) EXPECT_EQ(node.picture, kPictureDisc);
  EXPECT_FALSE(content.complete);
}

TEST_F(ContentLoaderTest, TermAndNameLinesPairByNumberUpToTheLastEntry) {
  WriteWholePackage();
  // Term file: 80,002 lines, an empty one at 1; name file: 2 lines only.
  std::string terms = "T0\r\n\r\n";
  // Lines T2 to T80001 follow. With T0 and the empty line this makes 80,002 lines, of which the
  // first 80,000 are kept, so entry k still holds Tk for k from 2 to 79,999.
  for (int k = 2; k < DictionaryTables::kEntryCount + 2; ++k)
    terms += "T" + std::to_string(k) + "\r\n";
  Write("data/cfg/lb.bs", terms);
  // The last name line has no line end and still counts as entry 1.
  Write("data/cfg/lb_1.bs", "n0\r\nn1");
  ASSERT_TRUE(Load().complete);
  // The empty line stays as an empty term, so later lines keep their own numbers.
  EXPECT_EQ(tables_.Term(1), "");
  EXPECT_EQ(tables_.Name(1), "n1");
  EXPECT_EQ(tables_.Term(2), "T2");
  EXPECT_EQ(tables_.Name(2), "");
  EXPECT_EQ(tables_.Term(DictionaryTables::kRowsPerTable), "T40000");
  EXPECT_EQ(tables_.Term(DictionaryTables::kEntryCount - 1), "T79999");
  EXPECT_EQ(tables_.Term(DictionaryTables::kEntryCount), "") << "nothing kept beyond 80,000";
}

TEST_F(ContentLoaderTest, LineFeedsAloneDoNotEndDictionaryLines) {
  WriteWholePackage();
  // Only "\r\n" ends a line, so these bare line feeds leave the whole file as entry 0.
  Write("data/cfg/lb.bs", "A\nB\nC");
  ASSERT_TRUE(Load().complete);
  EXPECT_EQ(tables_.Term(0), "A\nB\nC");
  EXPECT_EQ(tables_.Term(1), "");
}

TEST(WithFullStopTest, AddsAFullStopUnlessTheTextEndsInOneOrBelowIt) {
  EXPECT_EQ(WithFullStop("No such file or directory"), "No such file or directory.");
  EXPECT_EQ(WithFullStop("Done."), "Done.");
  // A closing quote sorts before '.', so nothing is added.
  EXPECT_EQ(WithFullStop("item \"x\""), "item \"x\"");
  EXPECT_EQ(WithFullStop("a-"), "a-");
  // '/' is the byte right after '.', so it already gets a full stop.
  EXPECT_EQ(WithFullStop("a/"), "a/.");
  EXPECT_EQ(WithFullStop("\xDF"), "\xDF.");  // a Cyrillic letter sorts after it
  EXPECT_EQ(WithFullStop(""), "");
}

}  // namespace
}  // namespace velmora::viewer
