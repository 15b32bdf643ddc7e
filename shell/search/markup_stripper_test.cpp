#include "shell/search/markup_stripper.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velmora
