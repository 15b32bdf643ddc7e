/*
 * Checks that ExplanationText reads plain Windows-1251 and RTF, and that it breaks lines of more
 * than ten thousand characters. Also checks the path ExplanationPath builds and the error
 * LoadExplanation throws for a file that cannot be read.
 */
#include "viewer/explanation_file.h"

#include <gtest/gtest.h>

namespace velmora::viewer {
namespace {

TEST(ExplanationFileTest, PlainTextIsWindows1251WithoutFormatting) {
  // The length 12 keeps the zero byte, which is then dropped, while the CR LF stays.
  const RtfText text = ExplanationText(std::string("\xCA\xEE\xF2\r\n\x00{\\b x}", 12));
  EXPECT_EQ(text.utf8, "Кот\r\n{\\b x}");  // zero bytes dropped, markup shown as it stands
  EXPECT_TRUE(text.runs.empty());
  EXPECT_TRUE(text.paragraphs.empty());
}

TEST(ExplanationFileTest, RtfIsRead) {
  const RtfText text = ExplanationText("{\\rtf1 {\\b \\'ca\\'ee\\'f2}}");
  EXPECT_EQ(text.utf8, "Кот");
  ASSERT_EQ(text.runs.size(), 1u);
  EXPECT_TRUE(text.runs[0].format.bold);
}

TEST(ExplanationFileTest, AHugeLineIsShownAsLinesOfTenThousandCharacters) {
  const std::string line(25000, '\xC4');  // "Д", two bytes in UTF-8: characters are counted
  std::string shown;
  // Line ends go before characters 10000 and 20000, so the 25000 characters become lines of 10000,
  // 10000 and 5000.
  for (int i = 0; i < 25000; ++i) shown += (i == 10000 || i == 20000) ? "\nД" : "Д";
  EXPECT_EQ(ExplanationText(line + "\r\nok").utf8, shown + "\r\nok");

  // Formatting keeps its text: the ranges move past the line ends put in before them.
  const RtfText rich = ExplanationText("{\\rtf1 " + std::string(15000, 'a') + "{\\b bold}\\par x}");
  EXPECT_EQ(rich.utf8, std::string(10000, 'a') + "\n" + std::string(5000, 'a') + "bold\nx");
  ASSERT_EQ(rich.runs.size(), 3u);
  EXPECT_EQ(rich.runs[0].begin, 0);
  // The bold run began at 15000. The line end added before character 10000 moves it to 15001, and
  // its end from 15004 to 15005.
  EXPECT_EQ(rich.runs[1].begin, 15001);
  EXPECT_EQ(rich.runs[1].end, 15005);
  EXPECT_TRUE(rich.runs[1].format.bold);
  EXPECT_EQ(rich.runs[2].end, 15007);
  ASSERT_EQ(rich.paragraphs.size(), 2u);
  // The first paragraph ends after bold, and the second begins past the line end that \par
  // produced.
  EXPECT_EQ(rich.paragraphs[0].end, 15005);
  EXPECT_EQ(rich.paragraphs[1].begin, 15006);
}

TEST(ExplanationFileTest, PathAndCannotOpenText) {
  // The program folder does not exist, so the read fails and errno gives the no-such-file text.
  const NativePaths paths(std::filesystem::temp_directory_path() / "no-such-disc");
  const std::string path = ExplanationPath(paths, "a b");
  EXPECT_EQ(path, paths.ProgramFolder() + "data\\term\\a b.txt");
  try {
    LoadExplanation(paths, path);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot open file \"" + path + "\". No such file or directory");
  }
}

}  // namespace
}  // namespace velmora::viewer
