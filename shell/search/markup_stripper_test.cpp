#include "shell/search/markup_stripper.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/cp1251.h"

namespace velmora {
namespace {

TEST(StripMarkupTest, RemovesTagsAndNumericReferences) {
  const struct {
    std::string text, stripped;
  } cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"<b>bold</b>", "bold"},
      {"pere<b>task</b>ivanie", "peretaskivanie"},  // no blank where a tag was
      {"a <a href=\"x\">link</a> b", "a link b"},
      {"<p\n class=\"x\">multi", "multi"},  // a tag over joined lines
      {"before<unclosed and the rest", "before"},
      {"a&#8212;b", "ab"},
      {"a&#x2014;b", "ab"},
      {"a&#173", "a"},  // a reference without ";" removes the rest
      {"a&nbsp;b &amp; c", "a&nbsp;b &amp; c"},
      {"a & b", "a & b"},
      {"end &", "end &"},
      {"&&#1;&", "&&"},
      {"&<b>#1;", "&#1;"},  // "&" and "#" apart: neither begins a reference
      {"a > b; c", "a > b; c"},
      {"<<b>>", ">"},
      {"<a title='&#1;'>x", "x"},
      {"&#<b>;x", "x"},  // the reference ends at the first ";", inside a tag or not
  };
  for (const auto& c : cases) EXPECT_EQ(StripMarkup(c.text), c.stripped) << c.text;
}

// The search feeds pages in pieces and folds as it strips: every split and folding must give
// what stripping the whole text and folding it gives.
TEST(MarkupStripperTest, PiecesAndFoldingAgreeWithTheWholeText) {
  const std::string text = Utf8ToCp1251(
      "Ёлка <B>ЁЛКА</B> &#8212; Ђ&nbsp;Ў &#x;Є ПРОПИСНЫЕ И СТРОЧНЫЕ, Latin TEXT &<i>x</i> "
      "<a href=\"ОЧЕНЬ ДЛИННАЯ ССЫЛКА\">ссылка</a> &");
  for (const bool fold : {false, true}) {
    const std::string expected = fold ? LocaleLower(StripMarkup(text)) : StripMarkup(text);
    for (size_t split = 0; split <= text.size(); ++split) {
      MarkupStripper stripper({.fold_case = fold});
      std::string out(text.size() + MarkupStripper::kOutSlack, '\0');
      char* end = stripper.Feed(text.data(), text.data() + split, out.data());
      end = stripper.Feed(text.data() + split, text.data() + text.size(), end);
      end = stripper.Finish(end);
      out.resize(end - out.data());
      ASSERT_EQ(out, expected) << "fold " << fold << ", split at " << split;
    }
  }
}

// The page search strips joined lines in whole blocks where it can: against the plain reading
// (lines by the text-line rule, each after one blank, folded, then stripped) on random texts
// full of markup, line ends and capitals, fed in random pieces.
TEST(MarkupStripperTest, JoinedLinesAgreeWithThePlainReading) {
  const std::string alphabet = Utf8ToCp1251("<<>>&&##;;\r\r\n\nxyzAZЁёЯя  ");
  unsigned seed = 7;
  const auto next = [&seed](unsigned bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % bound;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const unsigned length = next(700);
    // Stretches of plain text between the markup, as pages have them.
    while (text.size() < length) {
      if (next(3) == 0) {
        text += std::string(next(80), "abcdEFGH"[next(8)]);
      } else {
        text += alphabet[next(alphabet.size())];
      }
    }
    std::string joined;
    for (size_t i = 0; i < text.size();) {
      const size_t cr = std::min(text.find('\r', i), text.size());
      joined += ' ' + text.substr(i, cr - i);
      i = cr + 1;
      if (i < text.size() && text[i] == '\n') ++i;
    }
    const bool fold = round % 2 == 0;
    const std::string expected = fold ? LocaleLower(StripMarkup(joined)) : StripMarkup(joined);

    MarkupStripper stripper({.fold_case = fold, .join_lines = true});
    std::string out(text.size() + 2 * MarkupStripper::kOutSlack, '\0');
    char* end = out.data();
    for (size_t at = 0; at < text.size();) {
      const size_t piece = std::min<size_t>(text.size() - at, 1 + next(300));
      end = stripper.Feed(text.data() + at, text.data() + at + piece, end);
      at += piece;
    }
    end = stripper.Finish(end);
    out.resize(end - out.data());
    ASSERT_EQ(out, expected) << "round " << round << ": " << Cp1251ToUtf8(text);
  }
}

}  // namespace
}  // namespace velmora
