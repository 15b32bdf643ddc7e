/*
 * Tests the outline functions one at a time, then BuildOutlineTree through Build, which takes the
 * display texts first and gives pictures from the full lines only when the build did not stop.
 * Shape flattens a node into a value that gtest can compare, and PrintTo shows it in failure
 * messages.
 */
#include "viewer/outline.h"

#include <gtest/gtest.h>

namespace velmora::viewer {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitOutlineLinesTest, EndsLinesAtCrLfOrBothAndStopsAtByteZero) {
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"a\r\n\r\n", {"a", ""}},  // two line ends in a row: one empty line at the end
      {"a\n\rb", {"a", "", "b"}},
      {"\r\n", {""}},
      {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
      {"a\x1A"
       "b",
       {"a\x1A"
        "b"}},  // byte 26 is an ordinary character here
  };
  // Streaming the input labels whichever case fails.
  for (const auto& c : cases) EXPECT_EQ(SplitOutlineLines(c.text), c.lines) << c.text;
}

TEST(DisplayTextTest, CutsTwoHundredFiftyCharactersFromTheFirstMarker) {
  EXPECT_EQ(DisplayText("Title"), "Title");
  EXPECT_EQ(DisplayText("  Page <file=a.htm>"), "  Page ");
  EXPECT_EQ(DisplayText("A <b> <c>"), "A ");
  // 260 characters from the "<" on: the last 10 stay.
  const std::string tail = "0123456789";
  // 260 characters from the "<" on: erase takes the "<" and the 249 x's, leaving the ten digits
  // after "T".
  EXPECT_EQ(DisplayText("T<" + std::string(249, 'x') + tail), "T" + tail);
  // Exactly 250 characters from the "<", so all of them go.
  EXPECT_EQ(DisplayText("T<" + std::string(249, 'x')), "T");
}

TEST(IndentLevelTest, CountsBlanksAndTabsAlike) {
  EXPECT_EQ(IndentLevel("Book"), 0);
  EXPECT_EQ(IndentLevel(" \tPage"), 2);
  // No non-blank character gives npos, which counts the empty string's size, 0.
  EXPECT_EQ(IndentLevel(""), 0);
  EXPECT_EQ(IndentLevel("   "), 3);
}

struct Shape {
  std::string text;
  int parent;
  int picture;
  // The defaulted equality compares all three fields.
  bool operator==(const Shape&) const = default;
};

// gtest finds this PrintTo by argument-dependent lookup when it prints a Shape.
void PrintTo(const Shape& s, std::ostream* out) {
  *out << "{\"" << s.text << "\", " << s.parent << ", " << s.picture << "}";
}

std::vector<Shape> ShapeOf(const std::vector<OutlineNode>& nodes) {
  std::vector<Shape> shape;
  for (const auto& node : nodes) shape.push_back({node.text, node.parent, node.picture});
  return shape;
}

OutlineTree Build(const Lines& lines) {
  Lines display;
  for (const auto& line : lines) display.push_back(DisplayText(line));
  OutlineTree tree = BuildOutlineTree(display);
  if (!tree.error) GivePictures(lines, tree.nodes);
  return tree;
}

TEST(BuildOutlineTreeTest, NestsByLevelAndGivesPictures) {
  // " " is level 1 under "Second book" (node 4); "" is level 0, so a top-level node; " A file
  // title" is level 1 under node 6 and a page because its title holds "file".
  const OutlineTree tree = Build({"Book", " Chapter", "  Page <file=ch1.htm>", " Chapter 2",
                                  "Second book", " ", "", " A file title"});
  EXPECT_FALSE(tree.error);
  EXPECT_EQ(ShapeOf(tree.nodes), (std::vector<Shape>{
                                     {"Book", -1, kPictureDisc},
                                     {"Chapter", 0, kPictureBook},
                                     {"Page ", 1, kPicturePage},
                                     {"Chapter 2", 0, kPictureBook},
                                     {"Second book", -1, kPictureBook},
                                     {"", 4, kPictureBook},  // blanks only: their level
                                     {"", -1, kPictureBook},
                                     {"A file title", 6, kPicturePage},
                                 }))
      << "an empty line is a top-level node; a title holding \"file\" is a page";
}

TEST(BuildOutlineTreeTest, GoesUpSeveralLevelsAtOnce) {
  const OutlineTree tree = Build({"A", " B", "  C", "   D", " E", "F"});
  // E at level 1 follows D at level 3: path shrinks to two entries and the parent is path[0], node
  // 0; F at level 0 gets -1.
  EXPECT_EQ(ShapeOf(tree.nodes)[4].parent, 0);
  EXPECT_EQ(ShapeOf(tree.nodes)[5].parent, -1);
}

TEST(BuildOutlineTreeTest, TheFirstLineIsTopLevelWhateverItsIndentation) {
  // The first line's indentation of 2 is treated as depth 0, yet still taken off its text.
  const OutlineTree tree = Build({"  Book", " Chapter"});
  EXPECT_FALSE(tree.error);
  EXPECT_EQ(ShapeOf(tree.nodes),
            (std::vector<Shape>{{"Book", -1, kPictureDisc}, {"Chapter", 0, kPictureBook}}));
}

TEST(BuildOutlineTreeTest, ALineTwoLevelsDeeperStopsTheBuild) {
  const OutlineTree tree = Build({"Book", "  Page <file=a.htm>", " Chapter"});
  // The message names the line's own level and its text after the indentation.
  EXPECT_EQ(tree.error, "Invalid level (2) for item \"Page \"");
  ASSERT_EQ(tree.nodes.size(), 1u);
  EXPECT_EQ(tree.nodes[0].text, "Book");
  EXPECT_EQ(tree.nodes[0].picture, kPictureDisc);
}

TEST(BuildOutlineTreeTest, AnEmptyOutlineMakesNoNodes) {
  EXPECT_TRUE(Build({}).nodes.empty());
  EXPECT_EQ(ShapeOf(Build({"Only <file=x>"}).nodes),
            (std::vector<Shape>{{"Only ", -1, kPictureDisc}}));
}

}  // namespace
}  // namespace velmora::viewer
