/*
 * Table-driven tests of the two text helpers: each ReplaceAll case is compared with its expected
 * string, and each SplitFirstToken case is split again and again until the text is empty,
 * collecting the items in order.
 */
#include "shell/startup_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::shell {
namespace {

TEST(StartupTextTest, ReplaceAllGoesLeftToRightWithoutOverlapOrRescan) {
  const struct {
    const char *text, *pattern, *replacement, *expected;
  } cases[] = {
      {"A#13B#13C", "#13", "\r", "A\rB\rC"},
      {"#13", "#13", "\r", "\r"},
      {"#1#3 #12 #", "#13", "\r", "#1#3 #12 #"},
      {"#13#13", "#13", "\r", "\r\r"},
      {"aaaa", "aa", "b", "bb"},
      {"aaa", "aa", "b", "ba"},
      {"abc", "b", "bb", "abbc"},  // the replacement is not searched again
      {"Abc", "a", "x", "Abc"},    // case counts
      {"ab", "abc", "x", "ab"},    // a pattern longer than what is left
      {"", "#13", "\r", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplaceAll(c.text, c.pattern, c.replacement), c.expected) << c.text;
  }
}

TEST(StartupTextTest, SplitFirstTokenTakesTheItemAndShortensTheText) {
  const struct {
    const char* text;
    std::vector<std::string> items;
  } cases[] = {
      {".exe,.bat", {".exe", ".bat"}},
      {",.exe", {"", ".exe"}},
      {".exe,", {".exe"}},  // a separator at the very end gives no further item
      {".a,,.b", {".a", "", ".b"}},
      {",", {""}},
      {"single", {"single"}},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    // The loop stops once the text is empty, so a trailing separator (".exe,") adds no empty item,
    // while a leading one (",.exe") gives an empty first item and "," alone gives exactly one.
    std::vector<std::string> items;
    while (!text.empty()) items.push_back(SplitFirstToken(text, ","));
    EXPECT_EQ(items, c.items) << c.text;
  }
  // A separator longer than one character is removed whole: "a, b" split at ", " leaves "b", not "
  // b".
  std::string text = "a, b";
  EXPECT_EQ(SplitFirstToken(text, ", "), "a");
  EXPECT_EQ(text, "b");
}

}  // namespace
}  // namespace velmora::shell
