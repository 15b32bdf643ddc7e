#include "common/shown_text.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(ShownTextTest, EachLineIsCutAtTheLongestShownLine) {
  const std::string longest(kLongestShownLine, 'a');
  const std::string cut = longest + "\x85";
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {longest, longest},
      {longest + "b", cut},
      {std::string(20 * kLongestShownLine, 'a'), cut},
      // Each line counts on its own, whichever line end it has.
      {longest + "bc\r\n" + longest + "\n" + "x", cut + "\r\n" + longest + "\n" + "x"},
      {"x\r" + longest + "yy\rz", "x\r" + cut + "\rz"},
  };
  for (const auto& c : cases) EXPECT_EQ(CutLongLines(c.in), c.out) << c.in.size();
}

}  // namespace
}  // namespace velmora
