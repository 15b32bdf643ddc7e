// The outline file: lines, display texts, the tree built from them and its pictures.
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "viewer/outline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace viewer = velmora::viewer;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = viewer::SplitOutlineLines(text);
  std::vector<std::string> display_texts;
  for (const std::string& line : lines) {
    display_texts.push_back(viewer::DisplayText(line));
    FUZZ_CHECK(display_texts.back().size() <= line.size());
    viewer::IsPageEntry(line);
  }
  viewer::OutlineTree tree = viewer::BuildOutlineTree(display_texts);
  FUZZ_CHECK(tree.nodes.size() <= lines.size());
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    // A parent comes before its children.
    FUZZ_CHECK(tree.nodes[i].parent >= -1 && tree.nodes[i].parent < static_cast<int>(i));
  }
  viewer::GivePictures(lines, tree.nodes);
  return 0;
}
