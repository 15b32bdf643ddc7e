/*
 * Checks PageMatcher and FindTextInFile against pages written to a temporary folder. It covers a
 * table of small pages with their expected answer and title, unreadable paths, the empty query,
 * and a sweep that places markup, line ends and a title around the 64 KiB read boundary. The sweep
 * holds each answer against ReferenceMatch, which reads the same file line by line with
 * TextLineReader.
 */
#include "shell/search/page_matcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "common/cp1251.h"
#include "common/text_lines.h"
#include "shell/search/markup_stripper.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class PageMatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps concurrent runs of the test program apart.
    dir_ = fs::temp_directory_path() / ("page_matcher_test." + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& bytes) {
    const fs::path file = dir_ / "page.htm";
    // The stream is a temporary, so it is closed and its bytes flushed before the path is
    // returned; each call rewrites the same page.htm.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  fs::path dir_;
};

struct Case {
  const char* what;
  std::string page;  // UTF-8, turned into Windows-1251
  std::string query;
  bool case_sensitive;
  bool found;
  std::string title;
};

// Page and query both pass through Utf8ToCp1251, so the matcher sees Windows-1251 bytes; the title
// comes back in Windows-1251 and is turned into UTF-8 before comparing.
TEST_F(PageMatcherTest, TableOfPages) {
  const Case cases[] = {
      {"word", "<p>Добро пожаловать</p>", "пожал", false, true, ""},
      {"capitals ignored", "ПРОПИСНЫЕ Ёлки", "прописные ёлки", false, true, ""},
      {"query folded too", "строчные", "СТРОЧНЫЕ", false, true, ""},
      {"case-sensitive", "ПРОПИСНЫЕ", "прописные", true, false, ""},
      {"case-sensitive hit", "ПРОПИСНЫЕ", "ПРОПИС", true, true, ""},
      {"leading blank", "Начало", " начало", false, true, ""},
      {"one blank", "x", " ", false, true, ""},
      {"one blank, empty line", "\r\n", " ", false, true, ""},
      {"no trailing blank", "abc\r\n", "abc ", false, false, ""},
      {"CRLF joins with one blank", "один\r\nдва", "один два", false, true, ""},
      {"lone CR joins too", "один\rдва", "один два", false, true, ""},
      {"lone LF is no break", "один\nдва", "один два", false, false, ""},
      {"lone LF kept", "один\nдва", "один\nдва", false, true, ""},
      {"LF after CRLF kept", "a\r\n\nb", "a \nb", false, true, ""},
      {"empty lines", "a\r\n\r\nb", "a  b", false, true, ""},
      {"split by tags", "пере<b>таск</b>ивание", "перетаскивание", false, true, ""},
      {"letters apart", "п е р е", "пере", false, false, ""},
      {"tag over lines", "a<b\r\nclass=x>b", "ab", false, true, ""},
      {"numeric reference vanishes", "дис&#173;ковод", "дисковод", false, true, ""},
      {"named reference stays", "a&nbsp;b", "a b", false, false, ""},
      {"named reference literally", "a&nbsp;b", "a&nbsp;b", false, true, ""},
      {"named reference folded", "A&NBSP;B", "a&nbsp;b", false, true, ""},
      {"query with <", "a<b>c", "a<b>c", false, false, ""},
      {"empty page", "", " ", false, false, ""},
      {"end of text",
       "abc\x1a"
       "def",
       "def", false, false, ""},
      {"end of text after CR", "abc\r\x1a\r\nx", "abc ", false, false, ""},
      {"hit across a former line end and tag", "<b>конец\r\n</b>начало", "конец начало", false,
       true, ""},
      // Titles.
      {"title line", "<title>Новости</title>\r\nтекст", "текст", false, true, "Новости"},
      {"tags in capitals", "<HEAD><TITLE>Главная</TITLE>\r\nx", "x", false, true, "Главная"},
      {"title keeps case and markup", "<title>A &amp; <b>B</b></title>", "a", false, true,
       "A &amp; <b>B</b>"},
      {"text after the closing tag", "<title>Каталог</title></head>", "каталог", false, true,
       "Каталог"},
      {"title runs on, listed", "<title>Большая энциклопедия\r\nкомпьютера</title>", "компьютера",
       false, true, "Большая энциклопедия"},
      {"empty title", "<title></title>x", "x", false, true, ""},
      {"closing tag first", "</title><title>x", "x", false, true, ""},
      {"second title line wins", "<title>Первый</title>\r\n<title>Второй</title>", "в", false, true,
       "Второй"},
      {"empty second title wins", "<title>Первый</title>\r\n<title></title>", "п", false, true, ""},
      {"only the first tag of a line", "<title>a<title>b</title>", "a", false, true, "a<title>b"},
      {"title in a lone-LF line", "<title>T</title>\nbody", "body", false, true, "T"},
      {"no title", "<h1>Заголовок</h1>", "заголовок", false, true, ""},
  };
  for (const Case& c : cases) {
    // Starts non-empty, so a found page whose expected title is empty checks that Matches clears
    // it.
    std::string title = "stale";
    EXPECT_EQ(
        FindTextInFile(Utf8ToCp1251(c.query), Write(Utf8ToCp1251(c.page)), c.case_sensitive, title),
        c.found)
        << c.what;
    if (c.found) {
      EXPECT_EQ(Cp1251ToUtf8(title), c.title) << c.what;
    }
  }
}

// A missing file and a folder named like a page both give false with an empty title. The empty
// query gives false even for a page holding text, since the matcher then has no finder.
TEST_F(PageMatcherTest, UnreadablePagesHoldNothing) {
  std::string title = "stale";
  EXPECT_FALSE(FindTextInFile("a", dir_ / "missing.htm", false, title));
  EXPECT_EQ(title, "");
  fs::create_directory(dir_ / "folder.htm");
  EXPECT_FALSE(FindTextInFile("a", dir_ / "folder.htm", false, title));
  EXPECT_FALSE(FindTextInFile("", Write("abc"), false, title));
}

// The plain reading of the rules, one line at a time, against which the streaming reader is held
// wherever a chunk boundary falls.
bool ReferenceMatch(const fs::path& page, const std::string& query, std::string& title) {
  // Tags are looked for in a folded copy of the line but cut from the line itself, so the title
  // keeps its case and markup; a later line with "<title>" replaces an earlier title.
  TextLineReader reader(page);
  std::string joined, line;
  title.clear();
  while (reader.Next(line)) {
    const std::string lower = LocaleLower(line);
    const size_t p = lower.find("<title>");
    if (p != std::string::npos) {
      const size_t q = lower.find("</title>");
      // Without a closing tag the title runs to the line's end. For "</title><title>x" the closing
      // tag is at 0 and the opening at 8, so end is below p and the title is empty; otherwise the
      // 7 bytes of "<title>" are skipped.
      const size_t end = q == std::string::npos ? line.size() : q;
      title = end > p ? line.substr(p + 7, end - p - 7) : "";
    }
    // Each line is preceded by one blank, and none follows the last.
    joined += ' ' + line;
  }
  // Every matcher in the sweep ignores case, so both the text and the query are folded here.
  return StripMarkup(LocaleLower(joined)).find(LocaleLower(query)) != std::string::npos;
}

TEST_F(PageMatcherTest, AgreesWithTheLineByLineReadingAcrossChunkBoundaries) {
  // Each piece is put at every offset around the 64 KiB boundary of the reader.
  const std::string pieces[] = {
      Utf8ToCp1251("иск<b>омое</b> слово"),
      "<TITLE>Title across</title>",
      "a&#8212;b&#",
      "line\r\nnext",
      "a&",
  };
  const std::string queries[] = {Utf8ToCp1251("искомое слово"), "ab", "line next", "a&",
                                 "title across"};
  // One matcher per query serves every page, so the sweep also checks that nothing carries over
  // from one page into the next.
  PageMatcher matchers[] = {{queries[0], false},
                            {queries[1], false},
                            {queries[2], false},
                            {queries[3], false},
                            {queries[4], false}};
  for (const std::string& piece : pieces) {
    for (size_t offset = 65536 - 24; offset <= 65536 + 8; ++offset) {
      // The x's and the CR LF put the piece at byte offset: 24 bytes before the boundary for
      // 65512, 8 after it for 65544. The last line keeps the piece from ending the text.
      const std::string bytes = std::string(offset - 2, 'x') + "\r\n" + piece + "\r\nend";
      const fs::path page = Write(bytes);
      for (size_t i = 0; i < std::size(queries); ++i) {
        std::string title, expected_title;
        const bool expected = ReferenceMatch(page, queries[i], expected_title);
        ASSERT_EQ(matchers[i].Matches(page, title), expected)
            << "piece " << piece << " at " << offset << ", query " << queries[i];
        // Unlike the table, the title is compared whether or not the query was found.
        ASSERT_EQ(title, expected_title) << "piece " << piece << " at " << offset;
      }
    }
  }
}

}  // namespace
}  // namespace velmora
