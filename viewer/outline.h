// The outline file: one line per entry of the contents tree, indented by one blank or tab per
// level, each line a title optionally followed by a page marker "<file=name>".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::viewer {

// Lines end at CR, LF or CR LF; a byte 0 ends the text; a line end after the last line adds no
// empty line.
std::vector<std::string> SplitOutlineLines(std::string_view text);

// The line less 250 characters from its first "<" on (all of them when fewer follow).
std::string DisplayText(std::string_view line);

// Leading blanks and tabs, one level each.
int IndentLevel(std::string_view text);

// Pictures of the tree, by index into its picture list.
inline constexpr int kPictureDisc = 0;
inline constexpr int kPicturePage = 1;
inline constexpr int kPictureBook = 2;

// Entries whose line holds "file" anywhere open a page; the others are chapters.
bool IsPageEntry(std::string_view line);

struct OutlineNode {
  std::string text;  // the display text less its indentation
  int parent = -1;   // index of the parent node, -1 at the top level
  int picture = kPictureDisc;
};

// The nodes of a tree built from display texts, in line order (which is the tree's order from
// the top), and the error that stopped the build, if any: then the nodes made before it stay.
struct OutlineTree {
  std::vector<OutlineNode> nodes;
  std::optional<std::string> error;
};

// A line more than one level deeper than the one before it stops the build.
OutlineTree BuildOutlineTree(const std::vector<std::string>& display_texts);

// Line 0 keeps the disc; every later node gets the page or the book after its line.
void GivePictures(const std::vector<std::string>& lines, std::vector<OutlineNode>& nodes);

}  // namespace velmora::viewer
