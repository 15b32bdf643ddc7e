#include "viewer/explanation_file.h"

#include <gtest/gtest.h>

namespace velmora::viewer {
namespace {

TEST(ExplanationFileTest, PlainTextIsWindows1251WithoutFormatting) {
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

TEST(ExplanationFileTest, PathAndCannotOpenText) {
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
