/*
 * Turns the outline file's text into tree nodes: the text is split into lines, each line is cut to
 * its display text, and the nodes are built from those texts with parent indexes chosen by
 * indentation. Pictures are then given from the uncut lines, because the page marker that
 * DisplayText removes may be what makes a line a page. GivePictures must get the same lines that
 * produced the display texts, since it matches them to nodes by index.
 */
#include "viewer/outline.h"

namespace velmora::viewer {

std::vector<std::string> SplitOutlineLines(std::string_view text) {
  // With no zero byte find gives npos, and substr(0, npos) keeps the whole text.
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    // CR LF is one line end, but LF CR is two, which gives an empty line ("a\n\rb" splits into
    // "a", "", "b").
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::string DisplayText(std::string_view line) {
  std::string text(line);
  const size_t marker = text.find('<');
  // erase stops at the string's end when fewer than 250 characters follow.
  if (marker != std::string::npos) text.erase(marker, 250);
  return text;
}

int IndentLevel(std::string_view text) {
  const size_t level = text.find_first_not_of(" \t");
  // A line of blanks only counts every character, e.g. "   " gives 3.
  return static_cast<int>(level == std::string_view::npos ? text.size() : level);
}

bool IsPageEntry(std::string_view line) { return line.find("file") != std::string_view::npos; }

OutlineTree BuildOutlineTree(const std::vector<std::string>& display_texts) {
  OutlineTree tree;
  tree.nodes.reserve(display_texts.size());
  // path[d]: the last node made at depth d on the way down to the previous node.
  std::vector<int> path;
  for (const std::string& text : display_texts) {
    const int level = IndentLevel(text);
    const int previous_level = static_cast<int>(path.size()) - 1;
    // The first line is a top-level node whatever its indentation.
    const int depth = path.empty() ? 0 : level;
    // With the previous node at depth 1 (path size 2), depths 0 to 2 are allowed and 3 stops the
    // build.
    if (depth > previous_level + 1) {
      tree.error =
          "Invalid level (" + std::to_string(level) + ") for item \"" + text.substr(level) + "\"";
      break;
    }
    const int parent = depth == 0 ? -1 : path[depth - 1];
    const int index = static_cast<int>(tree.nodes.size());
    tree.nodes.push_back({text.substr(level), parent});
    // Cutting path drops the deeper entries, so a line can go up several levels at once.
    path.resize(depth + 1);
    path[depth] = index;
  }
  return tree;
}

void GivePictures(const std::vector<std::string>& lines, std::vector<OutlineNode>& nodes) {
  // Starting at 1 leaves node 0 its disc; checking both sizes keeps the index within a build that
  // stopped with fewer nodes than lines.
  for (size_t i = 1; i < lines.size() && i < nodes.size(); ++i) {
    nodes[i].picture = IsPageEntry(lines[i]) ? kPicturePage : kPictureBook;
  }
}

}  // namespace velmora::viewer
