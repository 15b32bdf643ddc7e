/*
 * Tests TitleInLine on single lines and ReadHTMLTitle on files written to a per-process folder,
 * including paths that cannot be read and must give an empty title.
 */
#include "shell/links/html_title.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(HtmlTitleTest, TitleOfALine) {
  const struct {
    std::string line, title;
  } cases[] = {
      {"<title>Velmora</title>", "Velmora"},
      {"  <TITLE>Big Title</Title> more", "Big Title"},
      // Cyrillic tags are no tags, Cyrillic titles keep their case: "<title>Новости</title>".
      {"<title>\xCD\xEE\xE2\xEE\xF1\xF2\xE8</title>", "\xCD\xEE\xE2\xEE\xF1\xF2\xE8"},
      {"<title>Unclosed title  ", "Unclosed title  "},
      {"<title>", ""},
      {"<title></title>", ""},
      {"</title><title>After", ""},
      {"<title>a &amp; <b>b</b></title>", "a &amp; <b>b</b>"},  // left as it is
      {"<title>one</title><title>two</title>", "one"},
      {"<titl>none</titl>", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TitleInLine(c.line), c.title) << c.line;
}

class HtmlTitleFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("velmora-title-" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& bytes) {
    // Each call gets a new numbered file name, so no case reads a page written by another case.
    const fs::path file = folder_ / ("page" + std::to_string(++count_) + ".htm");
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  fs::path folder_;
  int count_ = 0;
};

TEST_F(HtmlTitleFileTest, TheFirstLineWithANonEmptyTitleWins) {
  // A title without its closing tag runs to the end of the line, so "Cut at the" stops where CR LF
  // ends the first line.
  const struct {
    std::string content, title;
  } cases[] = {
      {"<html>\r\n<head>\r\n<title>Home</title>\r\n</head>", "Home"},
      {"<title>Cut at the\r\nline end</title>", "Cut at the"},
      {"<title></title>\r\n<p>\r\n<TITLE>Later</TITLE>\r\n<title>Last</title>", "Later"},
      {"</title> <title>x\r\n<title>Second</title>", "Second"},
      // A line feed alone does not end a line; byte 26 ends the text.
      {"<title>a\nb</title>", "a\nb"},
      {"<p>\x1A<title>Hidden</title>", ""},
      {"<html><body>no title</body></html>\r\n", ""},
      {"", ""},
  };
  // In the third case the empty title on the first line does not end the search, and "Last" is
  // never reached because "Later" comes first.
  for (const auto& c : cases) EXPECT_EQ(ReadHTMLTitle(Write(c.content)), c.title) << c.content;
}

TEST_F(HtmlTitleFileTest, WhatCannotBeReadHasNoTitle) {
  EXPECT_EQ(ReadHTMLTitle(folder_ / "missing.htm"), "");
  EXPECT_EQ(ReadHTMLTitle(folder_), "");  // a folder
  // A link-command path and a URL are not files here either, and each still yields an empty title
  // rather than an exception.
  EXPECT_EQ(ReadHTMLTitle("x:$$\\Tools\\setup"), "");
  EXPECT_EQ(ReadHTMLTitle("http://example.com/page.htm"), "");
}

}  // namespace
}  // namespace velmora
