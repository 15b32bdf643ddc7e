/*
 * Table-driven tests of the two backslash helpers, empty input included.
 */
#include "common/path_text.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(PathTextTest, EnsureTrailingBackslash) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"C:", "C:\\"},
      {"C:\\disc", "C:\\disc\\"},
      {"C:\\disc\\", "C:\\disc\\"},
      {"\\\\", "\\\\"},
      {"\xC4\xE8\xF1\xEA", "\xC4\xE8\xF1\xEA\\"},  // "Диск"
  };
  // A path of two backslashes already ends in one and stays unchanged; the high-byte case shows
  // that only the last byte is checked.
  for (const auto& c : cases) EXPECT_EQ(EnsureTrailingBackslash(c.in), c.out) << c.in;
}

TEST(PathTextTest, StripLeadingBackslashRemovesOneOnly) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""}, {"\\", ""}, {"\\a\\b", "a\\b"}, {"\\\\a", "\\a"}, {"a\\", "a\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(StripLeadingBackslash(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace velmora
